#include "resultfile.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <span>

#include "jsonout.h"
#include "lab/filereplace.h"
#include "lab/system.h"
#include "labfiles.h"

namespace vornak::tool {

bool IsLaboratory(const std::string& path) {
    std::string lower = path;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lower.ends_with(".vrk")) {
        return true;
    }
    return IsRegularFile(path) && ReadLabFile(path).error.empty();
}

bool MayWriteOver(const char* command, const std::string& path, bool force, const char* noun) {
    if (force || !IsLaboratory(path)) {
        return true;
    }
    PrintError(command, path + " is a Vornak laboratory, not a " + noun +
                            ": it is left as it is (give --force to write the " + noun +
                            " over it)");
    return false;
}

bool WriteResultFile(const char* command, const std::string& path, std::string_view text,
                     const char* noun) {
    const int failure =
        ReplaceFile(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    switch (failure) {
    case 0:
        return true;
    case EISDIR:
        PrintError(command, path + ": is a folder, not a " + noun);
        break;
    case EINVAL:
        PrintError(command,
                   path + ": not a regular file (a device, FIFO or socket); it is left as it is");
        break;
    case EACCES:
    case EPERM:
        PrintError(command,
                   path + ": permission denied (a read-only " + noun + " is left as it is)");
        break;
    default:
        PrintError(command, path + ": " + std::strerror(failure));
    }
    return false;
}

bool PutResult(const char* command, const std::string& path, std::string_view text,
               const char* noun) {
    if (path.empty()) {
        std::cout << text;
        std::cout.flush();
        return true;
    }
    return WriteResultFile(command, path, text, noun);
}

} // namespace vornak::tool
