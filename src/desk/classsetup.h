// Setting up a class: one laboratory per student of a roster, each with its
// own hidden enzyme, drawn so that the class meets every kind of behaviour,
// and the key that says which is which.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/labstate.h"
#include "lab/random.h"

namespace vornak {

struct Student {
    std::string name; // as the roster writes it (UTF-8)
    std::string id;   // optional columns, carried to the key and the gradebook
    std::string email;
};

// The roster: a CSV table (see csvtable.h) whose header names a column
// "nombre" or "name" (required), and optionally "id", and "email" or
// "correo". False with `error` ("line N: ...") for a malformed line or a
// student without a name.
bool ReadRoster(std::string_view text, std::vector<Student>& students, std::string& error);

// A file name made from a student's name that every file system takes:
// letters with accents lose them (á → a, ñ → n), blanks and punctuation
// become one "_", anything else is dropped, at most 60 bytes, and a name left
// empty or reserved on Windows (CON, NUL, COM1, ...) gets a prefix.
// "García López, Ana" → "Garcia_Lopez_Ana". The extension is the caller's.
std::string SafeFileStem(std::string_view name);

// The laboratory a student opens with Cargar: the enzyme chosen, `thawed`
// aliquots thawed on day 1, the planning hour over (10:00).
constexpr int kAliquots = 6;
LabState PreparedLab(const EnzymeProfile& enzyme, int thawed);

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
