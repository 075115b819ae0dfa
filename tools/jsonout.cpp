/*
 * Builds the JSON documents of the commands and prints them. JsonFloat and JsonReal turn values
 * that are not finite into null, and ProfileJson lays out an enzyme profile. write renders any
 * document recursively, two blanks per level, sending each real through RealCellText and
 * everything else through the library's dump. JsonText and PrintJson add the final newline.
 */
#include "jsonout.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <string>
#include <string_view>

#include "desk/cells.h"
#include "lab/formattext.h"

namespace vornak::tool {

// Widening keeps the exact value, so RealCellText can later recognise it as a float and print its
// shortest digits.
Json JsonFloat(float value) {
    if (!std::isfinite(value)) {
        return nullptr;
    }
    return double(value); // written back as the float it is (RealCellText)
}

Json JsonReal(double value) {
    if (!std::isfinite(value)) {
        return nullptr;
    }
    return value;
}

// to_chars without a format gives the shortest text that reads back as the same float; 32 chars
// hold any float in that form.
std::string ShortestFloatText(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

Json ProfileJson(const EnzymeProfile& e) {
    Json j;
    j["referenceNo"] = FieldUtf8(e.referenceNo);
    j["typeId"] = e.typeId;
    j["typeName"] = FieldUtf8(e.typeName);
    j["activityFactor"] = JsonFloat(e.activityFactor);
    j["specificActivityScale"] = JsonFloat(e.specificActivityScale);
    j["km"] = JsonFloat(e.km);
    j["pKa1"] = JsonFloat(e.pKa1);
    j["pKa2"] = JsonFloat(e.pKa2);
    j["pKa1OnVmax"] = e.pKa1OnVmax;
    j["pKa2OnVmax"] = e.pKa2OnVmax;
    j["inhibitionType"] = e.inhibitionType;
    return j;
}

namespace {

// Example at depth 0: members get two blanks and the closing brace none; an empty object or array
// is written as {} or [] on one line.
void write(std::string& out, const Json& j, int depth) {
    const std::string indent(2 * static_cast<std::size_t>(depth + 1), ' ');
    const std::string closing(2 * static_cast<std::size_t>(depth), ' ');
    if (j.is_object() || j.is_array()) {
        const bool object = j.is_object();
        if (j.empty()) {
            out += object ? "{}" : "[]";
            return;
        }
        out += object ? "{\n" : "[\n";
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            out += first ? "" : ",\n";
            first = false;
            out += indent;
            if (object) {
                // A key is dumped as a JSON string so that the library escapes it and replaces
                // text that is not valid UTF-8.
                out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace);
                out += ": ";
            }
            write(out, it.value(), depth + 1);
        }
        out += "\n" + closing + (object ? "}" : "]");
    } else if (j.is_number_float()) {
        // Floating values bypass the library's number output; integers, strings, booleans and null
        // are dumped as the library writes them.
        out += RealCellText(j.get<double>());
    } else {
        out += j.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

} // namespace

std::string JsonText(const Json& document) {
    std::string out;
    write(out, document, 0);
    return out + '\n';
}

// Flushed at once, so a document reaches stdout before any later message on stderr.
void PrintJson(const Json& document) {
    std::cout << JsonText(document);
    std::cout.flush();
}

void PrintError(const char* command, const std::string& text) {
    std::cerr << "vornak-tool " << command << ": " << text << '\n';
}

} // namespace vornak::tool
