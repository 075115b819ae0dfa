// vornak-tool: the teacher's command line over the laboratory core. The
// commands register themselves (command.h); this file only dispatches.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command.h"
#include "lab/system.h"
#include "lab/systemreason.h"
#include "resources/language.h"
#include "standardoutput.h"
#include "toolmessage.h"

namespace {

using vornak::tool::Command;

void printOverview(std::ostream& out) {
    out << "usage: vornak-tool [--lang es|en] COMMAND [ARGUMENTS]\n"
           "       vornak-tool help COMMAND | COMMAND --help\n"
           "\n"
           "The teacher's command line of the Vornak laboratory. Each command writes its\n"
           "result to standard output (JSON unless its help says otherwise) and its errors to\n"
           "standard error. Exit status: 0 done, 1 a file or standard input could not be\n"
           "read, or a file was refused, 2 bad usage or bad input.\n"
           "\n"
           "--lang es|en (or --lang=en, before or after the command) chooses the language\n"
           "of the report page, of the program's own messages and of the errors, Spanish\n"
           "or English (these usage texts stay English);\n"
           "without it, the desktop's: the first Spanish or English entry of LANGUAGE,\n"
           "else of LC_ALL, LC_MESSAGES or LANG; when none of these is set (as on\n"
           "Windows), of the display languages of the system's settings; else English.\n"
           "JSON keys, CSV headers and the values in them are the same in both languages.\n"
           "\n"
           "Commands:\n";
    std::size_t width = 0;
    for (const Command& c : vornak::tool::RegisteredCommands()) {
        width = std::max(width, std::strlen(c.name));
    }
    for (const Command& c : vornak::tool::RegisteredCommands()) {
        out << "  " << c.name << std::string(width + 2 - std::strlen(c.name), ' ') << c.summary
            << '\n';
    }
}

void printHelp(const Command& command) {
    std::cout << command.help;
}

bool isHelpOption(const char* arg) {
    return std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0;
}

int unknownCommand(const char* name) {
    std::cerr << vornak::tool::Message(vornak::ToolText::UnknownCommandFormat, {name}) << '\n';
    return vornak::tool::exitBadUsage;
}

vornak::Language desktopLanguage() {
    return vornak::LanguageFromEnvironment(
        [](const char* name) { return static_cast<const char*>(std::getenv(name)); },
        vornak::DesktopLanguages());
}

// --lang es|en or --lang=es|en, wherever it stands: taken out of argv, so
// that neither the dispatcher nor a command sees a global option. The last
// one given counts. False, with the message said, for a value that is not a
// language of ours.
bool takeLanguage(int& argc, char** argv, std::optional<vornak::Language>& language) {
    constexpr std::string_view kOption = "--lang";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string_view value;
        if (arg == kOption) {
            value = i + 1 < argc ? std::string_view(argv[++i]) : std::string_view();
        } else if (arg.starts_with(kOption) && arg.size() > kOption.size() &&
                   arg[kOption.size()] == '=') {
            value = arg.substr(kOption.size() + 1);
        } else {
            argv[kept++] = argv[i];
            continue;
        }
        if (value == "es") {
            language = vornak::Language::Spanish;
        } else if (value == "en") {
            language = vornak::Language::English;
        } else {
            // Said in the desktop's language: the one asked for is unknown.
            vornak::SetCurrentLanguage(desktopLanguage());
            std::cerr << vornak::tool::Message(vornak::ToolText::LanguageValueFormat, {value})
                      << '\n';
            return false;
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return true;
}

// "vornak-tool CMD: cannot write the output: REASON" when the result did
// not all reach standard output; the exit status is then at least 1.
int finishOutput(vornak::tool::CheckedStandardOutput& out, int argc, char** argv, int status) {
    const int failure = out.finish();
    if (failure == 0) {
        return status;
    }
    const Command* command = argc > 1 ? vornak::tool::FindCommand(argv[1]) : nullptr;
    std::cerr << "vornak-tool" << (command ? std::string(" ") + command->name : std::string())
              << ": "
              << vornak::tool::Message(vornak::ToolText::CannotWriteOutputFormat,
                                       {vornak::SystemErrorReason(failure)})
              << '\n';
    return status == vornak::tool::exitOk ? vornak::tool::exitBadFile : status;
}

int dispatch(int argc, char** argv) {
    if (argc < 2) {
        printOverview(std::cerr);
        return vornak::tool::exitBadUsage;
    }
    if (isHelpOption(argv[1])) {
        printOverview(std::cout);
        return vornak::tool::exitOk;
    }
    if (std::strcmp(argv[1], "help") == 0) {
        if (argc == 2) {
            printOverview(std::cout);
            return vornak::tool::exitOk;
        }
        if (argc > 3) {
            std::cerr << vornak::tool::Message(vornak::ToolText::HelpTakesOneCommand) << '\n';
            return vornak::tool::exitBadUsage;
        }
        const Command* command = vornak::tool::FindCommand(argv[2]);
        if (!command) {
            return unknownCommand(argv[2]);
        }
        printHelp(*command);
        return vornak::tool::exitOk;
    }
    const Command* command = vornak::tool::FindCommand(argv[1]);
    if (!command) {
        return unknownCommand(argv[1]);
    }
    for (int i = 2; i < argc; ++i) {
        if (isHelpOption(argv[i])) {
            printHelp(*command);
            return vornak::tool::exitOk;
        }
    }
    return command->run(argc - 1, argv + 1);
}

} // namespace

int main(int argc, char** argv) {
    vornak::SetBinaryStandardOutput();
    // The commands take UTF-8, as the files' names and the texts are.
    std::vector<std::string> arguments = vornak::CommandLineArguments(argc, argv);
    std::vector<char*> utf8;
    for (std::string& argument : arguments) {
        utf8.push_back(argument.data());
    }
    utf8.push_back(nullptr);
    int count = static_cast<int>(arguments.size());
    std::optional<vornak::Language> language;
    if (!takeLanguage(count, utf8.data(), language)) {
        return vornak::tool::exitBadUsage;
    }
    // Before any command runs: the program's messages (a file refused, an
    // assay refused) come from the string table in this language.
    vornak::SetCurrentLanguage(language.value_or(desktopLanguage()));
    vornak::tool::CheckedStandardOutput out;
    int status = vornak::tool::exitBadFile;
    try {
        status = dispatch(count, utf8.data());
    } catch (const std::exception& e) {
        std::cerr << "vornak-tool: "
                  << vornak::tool::Message(vornak::ToolText::InternalErrorFormat, {e.what()})
                  << '\n';
    }
    return finishOutput(out, count, utf8.data(), status);
}
