// The key of a class and the gradebook: what a teacher keeps in a
// spreadsheet, one line per student.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "desk/cells.h"
#include "desk/classsetup.h"
#include "lab/conclusionsblock.h"
#include "lab/labstate.h"

namespace vornak {

// A student of a class and the laboratory made for them.
struct KeyEntry {
    Student student;
    std::string file;      // the laboratory's file name, without folder
    std::string reference; // the hidden enzyme's reference number
};

// The key as a table: student, id, email, file, reference, then the hidden
// enzyme: enzymeType, inhibition, pKa1, pKa1ActsOn, pKa2, pKa2ActsOn, km,
// activityFactor.
Table KeyTable(const std::vector<KeyEntry>& entries);

// The last component of a path as the command line gave it: the name a
// student's file is known by in the gradebook and the report.
std::string FileBaseName(const std::string& path);

// A key written by KeyTable (any separator, see csvtable.h). False with
// `error` ("line N: ...") when a column is missing or a reference is not one.
bool ReadKey(std::string_view text, std::vector<KeyEntry>& entries, std::string& error);

// A laboratory handed in: its state, or the program's message when it could
// not be read; and whether conclusions in it could not be read (the
// laboratory itself is marked all the same).
struct HandedIn {
    std::string path;
    const LabState* state = nullptr;
    std::string error;
    ConclusionsError conclusionsError = ConclusionsError::None;
};

// Whether a file handed in carries the name the key gave a student's file,
// as browsers and course sites pass it on: the case of the letters aside,
// a re-download's " (1)" before the extension, and a course site's
// "Full Name_12345_assignsubmission_file_" before the original name.
bool SameHandInName(std::string_view handedIn, std::string_view keyFile);

// The student of the key a file handed in belongs to, and what the teacher
// should know about that. A readable laboratory is matched by its hidden
// enzyme's reference (unique in a class that `class` drew), and by name
// only to choose among students who share a reference; one whose reference
// is in no row of the key is nobody's. A file that cannot be read is
// matched by name.
struct Attribution {
    const KeyEntry* entry = nullptr;
    std::string warning; // empty, or a sentence for the teacher (Spanish data)
};
Attribution AttributeHandIn(const HandedIn& file, const std::vector<KeyEntry>& key);

// The class's roll: each file's attribution, in the order given (all empty
// without a key), and the students of the key whose file is not among
// them, in the key's order.
struct ClassRoll {
    std::vector<Attribution> of;
    std::vector<const KeyEntry*> missing;
};
ClassRoll CallTheRoll(const std::vector<HandedIn>& files, const std::vector<KeyEntry>* key);

// One row per file handed in, in the order given, and with a key one more
// for each student of the key whose file is not among them ("no entregado").
// Columns: file, student, id, email (from the key, matched by
// AttributeHandIn; an id of digits alone as the formula ="0001000", so that
// a spreadsheet keeps it as text), status ("ok", "sin análisis", "no entregado",
// "conclusiones dañadas (bad-crc)" and the like, or the program's message;
// the words are data a spreadsheet filters on, the same whatever language
// the tool speaks), score (the share of the marked items right, 0–100:
// each analysis's Km, each Vmax that could be marked, each conclusion
// judged; empty when nothing could be marked), warning (AttributeHandIn's),
// reference, the truth (as `mark` gives it), the work, and the kinetic
// analyses: how many, how many with Km inside the student's 95 % limits
// and that share, how many whose Vmax could be marked, how many of those
// inside, and that share (empty when there is none to share); then the
// written conclusions as marked (ConclusionsCells).
Table Gradebook(const std::vector<HandedIn>& files, const std::vector<KeyEntry>* key);

} // namespace vornak
