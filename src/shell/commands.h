// Command numbers of the main window (menu resource 300 and the internal
// gone-home command) and of the experiment panel's buttons.
#pragma once

namespace vornak {

enum Command : int {
    CmdSave = 301,
    CmdLoad = 302,
    CmdRestart = 303,
    CmdPrinterSetup = 304,
    CmdExit = 305,
    CmdEnzymeInfo = 306,
    CmdSelectEnzyme = 307,
    CmdExperiment = 308,
    CmdResultList = 309,
    CmdCopyResults = 310,
    CmdAnalysisList = 311,
    CmdPrecision = 312,
    CmdKinetic = 313,
    CmdPhProfile = 314,
    CmdGoHomeAsk = 315,
    CmdGoHome = 316, // not in the menu: posted by 315, sent by the clock
    CmdHelpContents = 317,
    CmdHowItWorks = 318,
    CmdWhatToDo = 319,
    CmdConclusions = 320, // the student's conclusions, under Resultados
    CmdAbout = 322,
    CmdMorePrograms = 325,
    // Ayuda › Idioma / Language: the language of the next start.
    CmdLanguageSpanish = 330,
    CmdLanguageEnglish = 331,
};

// The experiment panel's buttons.
constexpr int kCmdRepeat = 60;
constexpr int kCmdRun = 61;

// The path of the publisher's page of further programs (command 325); the
// site itself is a build setting, PublisherSite().
constexpr const char* kMoreProgramsPath = "/apps/";

} // namespace vornak
