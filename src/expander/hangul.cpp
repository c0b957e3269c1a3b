#include "expander/hangul.h"

#include <cstdint>

namespace prm::expander {

namespace {

constexpr char16_t kSyllableFirst = 0xAC00;
constexpr char16_t kSyllableLast = 0xD7A3;
constexpr char16_t kJamoFirst = 0x3131;
constexpr char16_t kJamoLast = 0x3163;
constexpr char16_t kFirstVowel = 0x314F;  // ㅏ; the compatibility consonants come before it

// Indexed by key letter a–z.
constexpr std::u16string_view kKeyJamo = u"ㅁㅠㅊㅇㄷㄹㅎㅗㅑㅓㅏㅣㅡㅜㅐㅔㅂㄱㄴㅅㅕㅍㅈㅌㅛㅋ";
constexpr std::u16string_view kShiftedKeys = u"REQTWOP";
constexpr std::u16string_view kShiftedJamo = u"ㄲㄸㅃㅆㅉㅒㅖ";

constexpr std::u16string_view kInitials = u"ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ";
constexpr std::u16string_view kVowels = u"ㅏㅐㅑㅒㅓㅔㅕㅖㅗㅘㅙㅚㅛㅜㅝㅞㅟㅠㅡㅢㅣ";
// Index 0 of the syllable arithmetic is "no final"; this table starts at index 1.
constexpr std::u16string_view kFinals = u"ㄱㄲㄳㄴㄵㄶㄷㄹㄺㄻㄼㄽㄾㄿㅀㅁㅂㅄㅅㅆㅇㅈㅊㅋㅌㅍㅎ";

struct Compound {
    char16_t first;
    char16_t second;
    char16_t joined;
};

constexpr Compound kCompoundVowels[] = {
    {u'ㅗ', u'ㅏ', u'ㅘ'}, {u'ㅗ', u'ㅐ', u'ㅙ'}, {u'ㅗ', u'ㅣ', u'ㅚ'}, {u'ㅜ', u'ㅓ', u'ㅝ'},
    {u'ㅜ', u'ㅔ', u'ㅞ'}, {u'ㅜ', u'ㅣ', u'ㅟ'}, {u'ㅡ', u'ㅣ', u'ㅢ'},
};

constexpr Compound kCompoundFinals[] = {
    {u'ㄱ', u'ㅅ', u'ㄳ'}, {u'ㄴ', u'ㅈ', u'ㄵ'}, {u'ㄴ', u'ㅎ', u'ㄶ'}, {u'ㄹ', u'ㄱ', u'ㄺ'},
    {u'ㄹ', u'ㅁ', u'ㄻ'}, {u'ㄹ', u'ㅂ', u'ㄼ'}, {u'ㄹ', u'ㅅ', u'ㄽ'}, {u'ㄹ', u'ㅌ', u'ㄾ'},
    {u'ㄹ', u'ㅍ', u'ㄿ'}, {u'ㄹ', u'ㅎ', u'ㅀ'}, {u'ㅂ', u'ㅅ', u'ㅄ'},
};

template <size_t N>
const Compound* FindSplit(const Compound (&table)[N], char16_t joined) {
    for (const Compound& entry : table) {
        if (entry.joined == joined) {
            return &entry;
        }
    }
    return nullptr;
}

template <size_t N>
char16_t Join(const Compound (&table)[N], char16_t first, char16_t second) {
    for (const Compound& entry : table) {
        if (entry.first == first && entry.second == second) {
            return entry.joined;
        }
    }
    return 0;
}

bool IsVowel(char16_t jamo) {
    return jamo >= kFirstVowel;
}

// The jamo a key letter gives: the seven shifted letters their own jamo, other capitals the jamo of their
// lower-case key; 0 for anything that is no letter key.
char16_t KeyToJamo(char16_t key) {
    if (const size_t shifted = kShiftedKeys.find(key); shifted != std::u16string_view::npos) {
        return kShiftedJamo[shifted];
    }
    if (key >= u'A' && key <= u'Z') {
        key = static_cast<char16_t>(key - u'A' + u'a');
    }
    if (key >= u'a' && key <= u'z') {
        return kKeyJamo[key - u'a'];
    }
    return 0;
}

// The three slots of the syllable under composition.
class Composer {
public:
    explicit Composer(std::u16string& out) : out_(out) {}

    void AddConsonant(char16_t consonant) {
        if (initial_ && vowel_ && !final_) {
            if (kFinals.find(consonant) != std::u16string_view::npos) {
                final_ = consonant;
                return;
            }
        } else if (initial_ && vowel_ && final_) {
            if (const char16_t joined = Join(kCompoundFinals, final_, consonant)) {
                final_ = joined;
                return;
            }
        }
        Flush();
        initial_ = consonant;
    }

    void AddVowel(char16_t vowel) {
        if (final_) {
            // The final consonant opens the next syllable; of a compound final only its second part moves.
            char16_t moved = final_;
            if (const Compound* split = FindSplit(kCompoundFinals, final_)) {
                final_ = split->first;
                moved = split->second;
            } else {
                final_ = 0;
            }
            Flush();
            initial_ = moved;
            vowel_ = vowel;
            return;
        }
        if (vowel_) {
            if (const char16_t joined = Join(kCompoundVowels, vowel_, vowel)) {
                vowel_ = joined;
                return;
            }
            Flush();
        }
        vowel_ = vowel;
    }

    void Flush() {
        if (initial_ && vowel_) {
            const size_t finalIndex = final_ ? kFinals.find(final_) + 1 : 0;
            out_.push_back(static_cast<char16_t>(kSyllableFirst + kInitials.find(initial_) * 588 +
                                                 kVowels.find(vowel_) * 28 + finalIndex));
        } else if (initial_) {
            out_.push_back(initial_);
        } else if (vowel_) {
            out_.push_back(vowel_);
        }
        initial_ = vowel_ = final_ = 0;
    }

private:
    std::u16string& out_;
    char16_t initial_ = 0;
    char16_t vowel_ = 0;
    char16_t final_ = 0;
};

}  // namespace

std::optional<char16_t> JamoKey(char16_t jamo) {
    if (const size_t shifted = kShiftedJamo.find(jamo); shifted != std::u16string_view::npos) {
        return kShiftedKeys[shifted];
    }
    if (const size_t plain = kKeyJamo.find(jamo); plain != std::u16string_view::npos) {
        return static_cast<char16_t>(u'a' + plain);
    }
    return std::nullopt;
}

bool JamoToKeys(char16_t jamo, std::u16string& out) {
    const Compound* split = FindSplit(kCompoundVowels, jamo);
    if (!split) {
        split = FindSplit(kCompoundFinals, jamo);
    }
    if (split) {
        // Both parts of every compound are plain layout jamo, so this cannot fail half-way.
        out.push_back(*JamoKey(split->first));
        out.push_back(*JamoKey(split->second));
        return true;
    }
    const std::optional<char16_t> key = JamoKey(jamo);
    if (!key) {
        return false;
    }
    out.push_back(*key);
    return true;
}

bool HangulToKeys(std::u16string_view text, std::u16string& out) {
    out.clear();
    for (const char16_t unit : text) {
        if (unit >= kSyllableFirst && unit <= kSyllableLast) {
            const unsigned s = unit - kSyllableFirst;
            if (!JamoToKeys(kInitials[s / 588], out) || !JamoToKeys(kVowels[(s / 28) % 21], out) ||
                (s % 28 != 0 && !JamoToKeys(kFinals[s % 28 - 1], out))) {
                return false;
            }
        } else if (unit >= kJamoFirst && unit <= kJamoLast) {
            if (!JamoToKeys(unit, out)) {
                return false;
            }
        } else if ((unit >= 0x1100 && unit <= 0x11FF) || (unit >= 0x3164 && unit <= 0x318E)) {
            return false;
        } else {
            out.push_back(unit);
        }
    }
    return true;
}

std::u16string KeysToHangul(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    Composer composer(out);
    for (const char16_t unit : text) {
        const char16_t jamo = KeyToJamo(unit);
        if (!jamo) {
            composer.Flush();
            out.push_back(unit);
        } else if (IsVowel(jamo)) {
            composer.AddVowel(jamo);
        } else {
            composer.AddConsonant(jamo);
        }
    }
    composer.Flush();
    return out;
}

}  // namespace prm::expander
