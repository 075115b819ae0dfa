// What the session remembers beyond the laboratory: one object, owned by
// the application and handed by reference to the commands that need it.
#pragma once

#include <QtGlobal>

#include <cstdint>
#include <string>

namespace vornak {

// A data file as it stood on disk when this session last loaded or saved
// it. Guardar over the same file asks first when its size or modification
// time is no longer this: another window or another person wrote it since.
struct DataFileStamp {
    std::string name; // the system's name for it (bytes); empty: none yet
    qint64 size = -1;
    int64_t modified = 0; // nanoseconds since 1970
};

struct AppState {
    DataFileStamp dataFile;
};

} // namespace vornak
