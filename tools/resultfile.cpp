/*
 * Checks whether an output path may be written and puts a result there. An empty path means
 * standard output; any other path is written by replacing the file. MayWriteOver refuses to write
 * over anything that looks like a laboratory unless forced. Each failure is printed under the
 * command's name.
 */
#include "resultfile.h"

#include <cctype>
#include <cstdint>
#include <iostream>
#include <span>

#include "jsonout.h"
#include "lab/filereplace.h"
#include "lab/system.h"
#include "lab/systemreason.h"
#include "labfiles.h"
#include "toolmessage.h"

namespace vornak::tool {

// A path is a laboratory by its ".vrk" ending in any case or, failing that, when it is a regular
// file that reads as a laboratory without error; a missing file is not one.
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

bool MayWriteOver(const char* command, const std::string& path, bool force, ResultKind kind) {
    if (force || !IsLaboratory(path)) {
        return true;
    }
    PrintError(command, Message(kind == ResultKind::Page ? ToolText::LaboratoryNotPageFormat
                                                         : ToolText::LaboratoryNotResultFormat,
                                {path}));
    return false;
}

bool WriteResultFile(const char* command, const std::string& path, std::string_view text) {
    const int failure =
        ReplaceFile(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    if (failure != 0) {
        // The failure code from ReplaceFile is turned into a worded reason tied to the path.
        PrintError(command, FileReason(path, WriteFailureReason(path, failure)));
    }
    return failure == 0;
}

bool PutResult(const char* command, const std::string& path, std::string_view text) {
    if (path.empty()) {
        // Flushed so the whole result reaches standard output before success is returned.
        std::cout << text;
        std::cout.flush();
        return true;
    }
    return WriteResultFile(command, path, text);
}

} // namespace vornak::tool
