#include "lab/enzyme.h"

#include "lab/formattext.h"
#include "resources/stringtable.h"

namespace vornak {

const std::array<EnzymeType, 5> kEnzymeTypes = {{
    {341, StrId::Protease, u"PR", 1.04f},
    {342, StrId::Dehydrogenase, u"DH", 1.02f},
    {343, StrId::Hydratase, u"HY", 1.00f},
    {344, StrId::Decarboxylase, u"DC", 0.98f},
    {345, StrId::Phosphatase, u"PH", 0.96f},
}};

const std::array<float, 10> kKmTable = {2.0f, 1.0f,  0.6f,  0.5f,  0.3f,
                                        0.1f, 0.05f, 0.02f, 0.01f, 0.001f};
// The last two are in this order on purpose; the reference numbers of
// enzymes already handed out depend on it.
const std::array<float, 10> kScaleTable = {1.627f, 0.826f, 0.438f, 0.241f,  0.228f,
                                           0.103f, 0.082f, 0.043f, 0.0244f, 0.028f};
const std::array<float, 5> kPKa1Table = {4.3f, 5.8f, 6.0f, 6.2f, 6.5f};
const std::array<float, 5> kPKa2Table = {7.7f, 7.9f, 8.0f, 8.5f, 9.0f};

namespace {

// One draw as a fraction of the whole 32-bit range: 0 <= u <= 1.
double draw(EntropySource& entropy) {
    return entropy.next() / 4294967295.0;
}

// Index of a table of n entries; the one value that makes u exactly 1
// falls on the last entry.
int drawIndex(EntropySource& entropy, int n) {
    int index = static_cast<int>(n * draw(entropy));
    return index < n ? index : n - 1;
}

int digit(char16_t c) {
    return c >= u'0' && c <= u'9' ? c - u'0' : -1;
}

} // namespace

std::u16string EnzymeTypeName(const EnzymeProfile& enzyme) {
    // The Spanish edition shows the name the file holds, as it always has,
    // even a hand-edited one; the English edition has only the type id to
    // go by.
    if (CurrentLanguage() == Language::Spanish)
        return std::u16string(FieldText(enzyme.typeName));
    for (const EnzymeType& type : kEnzymeTypes)
        if (type.typeId == enzyme.typeId)
            return Str(type.nameString);
    return std::u16string(FieldText(enzyme.typeName));
}

void GenerateEnzyme(EnzymeProfile& enzyme, EntropySource& entropy) {
    int t = enzyme.typeId - kFirstEnzymeType;
    if (t < 0 || t >= static_cast<int>(kEnzymeTypes.size()))
        return; // callers only pass a confirmed type; nothing sensible to draw otherwise
    const EnzymeType& type = kEnzymeTypes[t];

    SetText(enzyme.typeName, LoadString(type.nameString, Language::Spanish));
    enzyme.activityFactor = type.activityFactor;
    int a = drawIndex(entropy, 10);
    enzyme.km = kKmTable[a];
    int b = drawIndex(entropy, 10);
    enzyme.specificActivityScale = kScaleTable[b];
    int c = drawIndex(entropy, 5);
    enzyme.pKa1 = kPKa1Table[c];
    int d = drawIndex(entropy, 5);
    enzyme.pKa2 = kPKa2Table[d];
    enzyme.pKa1OnVmax = static_cast<int16_t>(draw(entropy) + 0.5);
    enzyme.pKa2OnVmax = static_cast<int16_t>(draw(entropy) + 0.5);
    enzyme.inhibitionType = static_cast<int16_t>(2.0 * draw(entropy) + 0.5);

    char16_t reference[kTextUnits];
    FormatText(reference, kTextUnits, u"%.2s/%d%d-%d%d%d-%d%d%d",
               {type.code, a, b, c, d, t, int(enzyme.pKa1OnVmax), int(enzyme.pKa2OnVmax),
                int(enzyme.inhibitionType)});
    SetText(enzyme.referenceNo, reference);
}

namespace {
// The index in kEnzymeTypes of the code ref starts with; -1 for none.
int typeIndex(std::u16string_view ref) {
    for (int i = 0; i < static_cast<int>(kEnzymeTypes.size()); ++i)
        if (ref[0] == kEnzymeTypes[i].code[0] && ref[1] == kEnzymeTypes[i].code[1])
            return i;
    return -1;
}
} // namespace

ReferenceFault CheckReference(std::u16string_view ref) {
    // code/ab-cdt-efg
    if (ref.size() != 13 || ref[2] != u'/' || ref[5] != u'-' || ref[9] != u'-')
        return ReferenceFault::Shape;
    const int t = typeIndex(ref);
    if (t < 0)
        return ReferenceFault::TypeCode;
    struct Digit {
        std::size_t at;
        int highest; // -1: must be the type's index instead
        ReferenceFault fault;
    };
    static constexpr Digit kDigits[] = {
        {3, 9, ReferenceFault::KmDigit},    {4, 9, ReferenceFault::ActivityDigit},
        {6, 4, ReferenceFault::PKa1Digit},  {7, 4, ReferenceFault::PKa2Digit},
        {8, -1, ReferenceFault::TypeDigit}, {10, 1, ReferenceFault::PKa1Flag},
        {11, 1, ReferenceFault::PKa2Flag},  {12, 2, ReferenceFault::InhibitionDigit},
    };
    for (const Digit& d : kDigits) {
        const int value = digit(ref[d.at]);
        if (d.highest < 0 ? value != t : value < 0 || value > d.highest)
            return d.fault;
    }
    return ReferenceFault::None;
}

std::optional<EnzymeProfile> DecodeReference(std::u16string_view ref) {
    if (CheckReference(ref) != ReferenceFault::None)
        return std::nullopt;
    const int t = typeIndex(ref);
    const int a = digit(ref[3]), b = digit(ref[4]), c = digit(ref[6]), d = digit(ref[7]);
    const int e = digit(ref[10]), f = digit(ref[11]), g = digit(ref[12]);

    const EnzymeType& kind = kEnzymeTypes[t];
    EnzymeProfile p;
    p.typeId = kind.typeId;
    SetText(p.referenceNo, std::u16string(ref).c_str());
    // The file's name, as GenerateEnzyme writes it: a class prepared in
    // English is the same files as one prepared in Spanish.
    SetText(p.typeName, LoadString(kind.nameString, Language::Spanish));
    p.activityFactor = kind.activityFactor;
    p.km = kKmTable[a];
    p.specificActivityScale = kScaleTable[b];
    p.pKa1 = kPKa1Table[c];
    p.pKa2 = kPKa2Table[d];
    p.pKa1OnVmax = static_cast<int16_t>(e);
    p.pKa2OnVmax = static_cast<int16_t>(f);
    p.inhibitionType = static_cast<int16_t>(g);
    return p;
}

} // namespace vornak
