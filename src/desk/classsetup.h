// Setting up a class: one laboratory per student of a roster, each with its
// own hidden enzyme, drawn so that the class meets every kind of behaviour,
// and the key that says which is which.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desk/csvtable.h"
#include "lab/labstate.h"
#include "lab/random.h"

namespace vornak {

struct Student {
    std::string name; // as the roster writes it (UTF-8)
    std::string id;   // optional columns, carried to the key and the gradebook
    std::string email;
};

struct Roster {
    std::vector<Student> students;
    TextEncoding encoding = TextEncoding::Utf8; // what the file's bytes were read as
};

// The roster: a CSV table (see csvtable.h; UTF-8 or Windows-1252) whose
// header names the students' columns, compared without regard to ASCII case:
// - whole names, used as they are: "nombre completo" or "apellidos,
//   nombre"; or "nombre" or "name" where no column holds surnames;
// - else first names ("nombre", "name", "first name") and surnames
//   ("apellidos", "apellido(s)", "surname"), as Moodle's participants
//   export writes them, joined as "Apellidos, Nombre" ("García López,
//   Ana"; either alone when the other is empty).
// Optional: the id ("id", "número de id", "id number") and the e-mail
// ("email", "correo", "e-mail", "dirección de correo", "email address").
// Rows with every field empty are skipped. False with `error` ("line N:
// ...") for a malformed line or a student without a name.
bool ReadRoster(std::string_view text, Roster& roster, std::string& error);

// A file name made from a student's name that every file system takes:
// Latin letters lose their accents and other marks (á → a, ñ → n, ł → l,
// ž → z), and those with no single plain letter become two (ß → ss,
// æ → ae, œ → oe, þ → th); blanks and punctuation (’ “ « – … as well)
// become one "_"; anything else (letters of other scripts, signs) is
// dropped. At most 60 bytes; a name left empty or reserved on Windows (CON,
// NUL, COM1, ...) gets a prefix.
// "García López, Ana" → "Garcia_Lopez_Ana". The extension is the caller's.
std::string SafeFileStem(std::string_view name);

// The laboratory a student opens with Cargar: the enzyme chosen, `thawed`
// aliquots thawed on day 1, the planning hour over (10:00). A student's name
// (UTF-8) goes into the conclusions, where the Conclusiones dialog shows it
// for the student to keep or correct; the file keeps it though no answer is
// given yet.
constexpr int kAliquots = 6;
LabState PreparedLab(const EnzymeProfile& enzyme, int thawed, std::string_view studentName = {});

// `count` different enzymes for a class. The three kinds of inhibition and
// the four patterns of which constants the two ionisations act on (Km, Km;
// Km, Vmax; Vmax, Km; Vmax, Vmax) go round in turn, in a shuffled order, so
// that any twelve students in a row meet all twelve pairs; the rest of each
// reference number (Km, activity, pKa values, and the type unless
// `typeId` names one) is drawn. No two students get the same reference
// while the class is smaller than the references there are.
std::vector<EnzymeProfile> DrawClassEnzymes(std::size_t count, std::optional<int32_t> typeId,
                                            EntropySource& entropy);

// An entropy source that replays a seed: a class drawn with --seed is the
// same class again.
class SeededEntropy : public EntropySource {
  public:
    explicit SeededEntropy(uint64_t seed);
    uint32_t next() override;

  private:
    uint64_t state_;
};

} // namespace vornak
