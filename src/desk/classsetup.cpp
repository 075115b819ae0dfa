#include "desk/classsetup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

#include "desk/csvtable.h"
#include "lab/enzyme.h"
#include "lab/formattext.h"

namespace vornak {

namespace {

constexpr std::size_t kMostStemBytes = 60;
constexpr int32_t kAliquotVolume = 500; // µL
constexpr int32_t kFirstMorningHour = 10;
// Drawing again after a reference already in the class: enough tries that
// a repeat is only ever kept once the references themselves run short.
constexpr int kDrawsPerStudent = 1000;

constexpr char16_t kFirstNonAscii = 0x80;
// Blanks and punctuation beyond ASCII: Latin-1's (no-break space, ¡ ¿ « »
// and signs) and the general ones Windows-1252 brings (‘ ’ “ ” – — …).
struct CodeRange {
    char16_t first;
    char16_t last;
    constexpr bool contains(char16_t c) const { return c >= first && c <= last; }
};
constexpr CodeRange kLatin1Punctuation{0x00A0, 0x00BF};
constexpr CodeRange kGeneralPunctuation{0x2000, 0x206F};

// The plain letters a Latin letter of Latin-1 (from U+00C0) or Latin
// Extended-A (to U+017F) is written with in a file name, by code point:
// the letter without its accent or other mark, or where there is no such
// single letter the usual transliteration (ICU's Latin-ASCII): ß ss, æ ae,
// þ th, ĳ ij, œ oe. Empty for the two signs among them, × and ÷.
constexpr char16_t kFirstLatinLetter = 0x00C0;
// clang-format off
constexpr auto kPlainLatin = std::to_array<std::string_view>({
    "A", "A", "A",  "A",  "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",  // U+00C0
    "D", "N", "O",  "O",  "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "ss", // U+00D0
    "a", "a", "a",  "a",  "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",  // U+00E0
    "d", "n", "o",  "o",  "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y",  // U+00F0
    "A", "a", "A",  "a",  "A", "a", "C",  "c", "C", "c", "C", "c", "C", "c", "D",  "d",  // U+0100
    "D", "d", "E",  "e",  "E", "e", "E",  "e", "E", "e", "E", "e", "G", "g", "G",  "g",  // U+0110
    "G", "g", "G",  "g",  "H", "h", "H",  "h", "I", "i", "I", "i", "I", "i", "I",  "i",  // U+0120
    "I", "i", "IJ", "ij", "J", "j", "K",  "k", "q", "L", "l", "L", "l", "L", "l",  "L",  // U+0130
    "l", "L", "l",  "N",  "n", "N", "n",  "N", "n", "n", "N", "n", "O", "o", "O",  "o",  // U+0140
    "O", "o", "OE", "oe", "R", "r", "R",  "r", "R", "r", "S", "s", "S", "s", "S",  "s",  // U+0150
    "S", "s", "T",  "t",  "T", "t", "T",  "t", "U", "u", "U", "u", "U", "u", "U",  "u",  // U+0160
    "U", "u", "U",  "u",  "W", "w", "Y",  "y", "Y", "Z", "z", "Z", "z", "Z", "z",  "s",  // U+0170
});
// clang-format on

// Romanian's S and T with a comma below, which its keyboards type in place
// of the cedilla forms of Latin Extended-A; and the ordinal a and o of
// Spanish names written short ("Mª José", "Mº Pilar").
struct PlainLetter {
    char16_t letter;
    std::string_view plain;
};
constexpr PlainLetter kOtherPlainLatin[] = {{u'\u0218', "S"}, {u'\u0219', "s"}, {u'\u021A', "T"},
                                            {u'\u021B', "t"}, {u'\u00AA', "a"}, {u'\u00BA', "o"}};

// Empty for a character that is not a Latin letter.
std::string_view plainLatin(char16_t c) {
    const std::size_t fromFirst = static_cast<std::size_t>(c) - kFirstLatinLetter;
    if (c >= kFirstLatinLetter && fromFirst < kPlainLatin.size()) {
        return kPlainLatin[fromFirst];
    }
    for (const PlainLetter& other : kOtherPlainLatin) {
        if (other.letter == c) {
            return other.plain;
        }
    }
    return {};
}

// The roster's name for a student listed by surname and first name.
std::string joinedName(const std::string& surname, const std::string& firstName) {
    if (surname.empty() || firstName.empty()) {
        return surname + firstName;
    }
    return surname + ", " + firstName;
}

bool reservedOnWindows(const std::string& stem) {
    std::string upper;
    for (char c : stem) {
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    static const std::set<std::string> reserved = {
        "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
        "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    return reserved.count(upper) != 0;
}

std::string referenceText(int type, const std::array<int, 8>& d) {
    const EnzymeType& t = kEnzymeTypes[static_cast<std::size_t>(type)];
    std::string r;
    r += static_cast<char>(t.code[0]);
    r += static_cast<char>(t.code[1]);
    r += '/';
    r += static_cast<char>('0' + d[0]);
    r += static_cast<char>('0' + d[1]);
    r += '-';
    r += static_cast<char>('0' + d[2]);
    r += static_cast<char>('0' + d[3]);
    r += static_cast<char>('0' + type);
    r += '-';
    r += static_cast<char>('0' + d[4]);
    r += static_cast<char>('0' + d[5]);
    r += static_cast<char>('0' + d[6]);
    return r;
}

} // namespace

bool ReadRoster(std::string_view text, Roster& roster, std::string& error) {
    roster = Roster{};
    CsvTable table;
    if (!ReadCsvTable(text, table, error)) {
        return false;
    }
    roster.encoding = table.encoding;
    // "Nombre" and "Name" are a whole name on a roster of their own, and a
    // first name beside a surname column (Moodle's export, and "Name;
    // Surname" as a teacher types it).
    const int surname = CsvColumn(table, {"apellidos", "apellido(s)", "surname"});
    int whole = CsvColumn(table, {"nombre completo", "apellidos, nombre"});
    if (whole < 0 && surname < 0) {
        whole = CsvColumn(table, {"nombre", "name"});
    }
    const int firstName = whole < 0 ? CsvColumn(table, {"nombre", "name", "first name"}) : -1;
    const int id = CsvColumn(table, {"id", "número de id", "id number"});
    const int email =
        CsvColumn(table, {"email", "correo", "e-mail", "dirección de correo", "email address"});
    if (whole < 0 && surname < 0 && firstName < 0) {
        error = TableError(ToolText::RosterNoNameColumn);
        return false;
    }
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const std::vector<std::string>& row = table.rows[r];
        const auto at = [&row](int column) {
            return column < 0 ? std::string() : row[static_cast<std::size_t>(column)];
        };
        Student s;
        s.name = whole >= 0 ? at(whole) : joinedName(at(surname), at(firstName));
        s.id = at(id);
        s.email = at(email);
        if (s.name.empty()) {
            error =
                TableError(ToolText::RosterNoNameFormat, {static_cast<int>(table.lineNumbers[r])});
            roster.students.clear();
            return false;
        }
        roster.students.push_back(std::move(s));
    }
    return true;
}

std::string SafeFileStem(std::string_view name) {
    std::string stem;
    bool gap = false;
    for (const char16_t c : FromUtf8(name)) {
        const char ascii = static_cast<char>(c);
        std::string_view letters = plainLatin(c);
        if (c < kFirstNonAscii &&
            (std::isalnum(static_cast<unsigned char>(ascii)) || ascii == '-')) {
            letters = std::string_view(&ascii, 1);
        }
        if (letters.empty()) {
            // Blanks and punctuation separate words; letters of other
            // scripts (no Latin form) and signs are dropped.
            gap = gap || c < kFirstNonAscii || kLatin1Punctuation.contains(c) ||
                  kGeneralPunctuation.contains(c);
            continue;
        }
        if (gap && !stem.empty()) {
            stem += '_';
        }
        gap = false;
        stem += letters;
    }
    if (stem.size() > kMostStemBytes) {
        stem.resize(kMostStemBytes);
        while (!stem.empty() && (stem.back() == '_' || stem.back() == '-')) {
            stem.pop_back();
        }
    }
    if (stem.empty() || reservedOnWindows(stem)) {
        stem = "alumno" + (stem.empty() ? std::string() : "_" + stem);
    }
    return stem;
}

LabState PreparedLab(const EnzymeProfile& enzyme, int thawed, std::string_view studentName) {
    LabState s;
    s.enzyme = enzyme;
    s.conclusions.studentName = FromUtf8(studentName);
    s.progress = ProgressRecord{};
    s.progress.enzymeChosen = 1;
    s.progress.nextExperimentNo = 1;
    s.progress.dayPhase = Morning;
    s.day = 1;
    s.hour = kFirstMorningHour;
    s.minute = 0;
    s.frozenAliquots = kAliquots - thawed;
    s.thawedVolume = kAliquotVolume * thawed;
    return s;
}

std::vector<EnzymeProfile> DrawClassEnzymes(std::size_t count, std::optional<int32_t> typeId,
                                            EntropySource& entropy) {
    // Inhibition 0..2 and the flags of the two ionisations (on Vmax or not).
    constexpr int kPatterns = 3 * 4;
    const auto below = [&](int n) {
        return static_cast<int>(entropy.next() % static_cast<uint32_t>(n));
    };
    std::array<int, kPatterns> order{};
    std::set<std::string> taken;
    std::vector<EnzymeProfile> enzymes;
    for (std::size_t i = 0; i < count; ++i) {
        if (i % kPatterns == 0) {
            for (int k = 0; k < kPatterns; ++k) {
                order[static_cast<std::size_t>(k)] = k;
            }
            for (int k = kPatterns - 1; k > 0; --k) { // Fisher–Yates
                std::swap(order[static_cast<std::size_t>(k)],
                          order[static_cast<std::size_t>(below(k + 1))]);
            }
        }
        const int pattern = order[i % kPatterns];
        std::string reference;
        for (int attempt = 0; attempt < kDrawsPerStudent; ++attempt) {
            const int type = typeId ? *typeId - kEnzymeTypes[0].typeId
                                    : below(static_cast<int>(kEnzymeTypes.size()));
            const std::array<int, 8> digits = {
                below(10),         below(10),         below(5),    below(5),
                (pattern / 3) / 2, (pattern / 3) % 2, pattern % 3, 0};
            reference = referenceText(type, digits);
            if (!taken.count(reference)) {
                break;
            }
        }
        taken.insert(reference);
        enzymes.push_back(*DecodeReference(FromUtf8(reference)));
    }
    return enzymes;
}

SeededEntropy::SeededEntropy(uint64_t seed) : state_(seed) {}

// splitmix64: every seed, 0 included, gives a well-mixed sequence.
uint32_t SeededEntropy::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

} // namespace vornak
