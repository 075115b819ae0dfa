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

// The Latin letters with accents a roster holds, without them.
char16_t withoutAccent(char16_t c) {
    struct Fold {
        std::u16string_view from;
        char16_t to;
    };
    static constexpr Fold folds[] = {
        {u"áàäâãå", u'a'}, {u"ÁÀÄÂÃÅ", u'A'}, {u"éèëê", u'e'},   {u"ÉÈËÊ", u'E'},
        {u"íìïî", u'i'},   {u"ÍÌÏÎ", u'I'},   {u"óòöôõø", u'o'}, {u"ÓÒÖÔÕØ", u'O'},
        {u"úùüû", u'u'},   {u"ÚÙÜÛ", u'U'},   {u"ñ", u'n'},      {u"Ñ", u'N'},
        {u"çć", u'c'},     {u"ÇĆ", u'C'},     {u"ýÿ", u'y'},     {u"Ý", u'Y'},
    };
    for (const Fold& f : folds) {
        if (f.from.find(c) != std::u16string_view::npos) {
            return f.to;
        }
    }
    return c;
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

bool ReadRoster(std::string_view text, std::vector<Student>& students, std::string& error) {
    students.clear();
    CsvTable table;
    if (!ReadCsvTable(text, table, error)) {
        return false;
    }
    const int name = CsvColumn(table, {"nombre", "name"});
    const int id = CsvColumn(table, {"id"});
    const int email = CsvColumn(table, {"email", "correo", "e-mail"});
    if (name < 0) {
        error = "line 1: no column \"nombre\" or \"name\"";
        return false;
    }
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const std::vector<std::string>& row = table.rows[r];
        Student s;
        s.name = row[static_cast<std::size_t>(name)];
        if (id >= 0) {
            s.id = row[static_cast<std::size_t>(id)];
        }
        if (email >= 0) {
            s.email = row[static_cast<std::size_t>(email)];
        }
        if (s.name.empty()) {
            error = "line " + std::to_string(table.lineNumbers[r]) + ": no name";
            students.clear();
            return false;
        }
        students.push_back(std::move(s));
    }
    return true;
}

std::string SafeFileStem(std::string_view name) {
    std::string stem;
    bool gap = false;
    for (char16_t c : FromUtf8(name)) {
        c = withoutAccent(c);
        const bool asciiWord = c < 0x80 && (std::isalnum(static_cast<int>(c)) || c == u'-');
        if (asciiWord) {
            if (gap && !stem.empty()) {
                stem += '_';
            }
            gap = false;
            stem += static_cast<char>(c);
        } else if (c < 0x80 || c == 0x00A0) {
            gap = true; // blanks and punctuation separate words
        }
        // Other letters (no Latin form) are dropped.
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

LabState PreparedLab(const EnzymeProfile& enzyme, int thawed) {
    LabState s;
    s.enzyme = enzyme;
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
