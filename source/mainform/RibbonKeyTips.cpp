#include "source/mainform/RibbonKeyTips.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace ribbon_key_tips_detail {

// The caption's words in upper case, letters and digits only.
std::vector<std::string> WordsOf(const std::string& Caption) {
    std::vector<std::string> words(1);
    for (char c : Caption) {
        if (c == '&') continue;
        if (std::isalnum(static_cast<unsigned char>(c)) != 0)
            words.back() += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        else if (!words.back().empty())
            words.emplace_back();
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

// The characters a tip may start with, the likeliest first: the words' first characters, then the
// others in caption order.
std::vector<char> LeadsOf(const std::vector<std::string>& Words) {
    std::vector<char> leads;
    const auto add = [&leads](char c) {
        if (std::find(leads.begin(), leads.end(), c) == leads.end()) leads.push_back(c);
    };
    for (const std::string& word : Words)
        add(word[0]);
    for (const std::string& word : Words)
        for (char c : word)
            add(c);
    return leads;
}

// Second characters for a tip that starts with Lead: the first characters of the words after the one
// the lead stands in ("ZO" Zoom Out), the rest of that word ("SE" Select), the other characters, then
// any letter or digit.
std::vector<char> SecondsOf(const std::vector<std::string>& Words, char Lead) {
    std::vector<char> seconds;
    const auto add = [&seconds](char c) {
        if (std::find(seconds.begin(), seconds.end(), c) == seconds.end()) seconds.push_back(c);
    };
    std::size_t word = 0, at = 0;
    for (; word < Words.size(); ++word)
        if (const std::size_t found = Words[word].find(Lead); found != std::string::npos) {
            at = found;
            break;
        }
    if (word < Words.size()) {
        for (std::size_t w = word + 1; w < Words.size(); ++w)
            add(Words[w][0]);
        for (std::size_t i = at + 1; i < Words[word].size(); ++i)
            add(Words[word][i]);
    }
    for (const std::string& w : Words)
        for (char c : w)
            add(c);
    for (char c = 'A'; c <= 'Z'; ++c)
        add(c);
    for (char c = '0'; c <= '9'; ++c)
        add(c);
    return seconds;
}

std::string Upper(const std::string& Text) {
    std::string upper;
    for (char c : Text)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

bool Begins(const std::string& Text, const std::string& Prefix) {
    return Text.size() >= Prefix.size() && Text.compare(0, Prefix.size(), Prefix) == 0;
}

// Whether Tip can join tips already given: equal to none, beginning none, begun by none.
bool Fits(const std::string& Tip, const std::set<std::string>& Given) {
    for (const std::string& other : Given)
        if (Begins(other, Tip) || Begins(Tip, other)) return false;
    return true;
}

} // namespace ribbon_key_tips_detail

std::vector<std::string> AssignKeyTips(const std::vector<TKeyTipCommand>& Commands,
                                       const std::vector<std::vector<int>>& Places) {
    using namespace ribbon_key_tips_detail;
    const std::size_t count = Commands.size();
    std::vector<std::string> tips(count);
    std::vector<std::vector<std::size_t>> placesOf(count);
    for (std::size_t p = 0; p < Places.size(); ++p)
        for (int c : Places[p])
            if (c >= 0 && std::size_t(c) < count &&
                std::find(placesOf[std::size_t(c)].begin(), placesOf[std::size_t(c)].end(), p) ==
                    placesOf[std::size_t(c)].end())
                placesOf[std::size_t(c)].push_back(p);
    std::vector<std::set<std::string>> given(Places.size());
    for (std::size_t c = 0; c < count; ++c) {
        if (Commands[c].Fixed.empty()) continue;
        tips[c] = Upper(Commands[c].Fixed);
        for (std::size_t p : placesOf[c])
            given[p].insert(tips[c]);
    }
    // The lead of every command to make: its first lead that no fixed tip of its places is (a fixed
    // "V" leaves no other tip starting with V).
    std::vector<std::vector<std::string>> words(count);
    std::vector<char> lead(count, 0);
    for (std::size_t c = 0; c < count; ++c) {
        if (!tips[c].empty()) continue;
        words[c] = WordsOf(Commands[c].Caption);
        if (words[c].empty()) words[c].push_back("Y");
        for (char candidate : LeadsOf(words[c])) {
            const std::string single(1, candidate);
            const bool free = std::none_of(placesOf[c].begin(), placesOf[c].end(),
                                           [&](std::size_t p) { return given[p].count(single) != 0; });
            if (free) {
                lead[c] = candidate;
                break;
            }
        }
        if (lead[c] == 0) lead[c] = words[c][0][0];
    }
    // A lead alone in every place, not begun by a fixed tip there, is the whole tip.
    const auto alone = [&](std::size_t c) {
        for (std::size_t p : placesOf[c]) {
            for (int other : Places[p])
                if (std::size_t(other) != c && tips[std::size_t(other)].empty() &&
                    lead[std::size_t(other)] == lead[c])
                    return false;
            for (const std::string& fixed : given[p])
                if (fixed[0] == lead[c]) return false;
        }
        return true;
    };
    std::vector<bool> single(count, false);
    for (std::size_t c = 0; c < count; ++c)
        single[c] = tips[c].empty() && alone(c);
    for (std::size_t c = 0; c < count; ++c) {
        if (!tips[c].empty()) continue;
        // The candidates in order of preference, tried as they are made: the first that fits is taken.
        const auto take = [&](const std::string& candidate) {
            const bool fits = std::all_of(placesOf[c].begin(), placesOf[c].end(),
                                          [&](std::size_t p) { return Fits(candidate, given[p]); });
            if (fits) tips[c] = candidate;
            return fits;
        };
        bool taken = single[c] && take(std::string(1, lead[c]));
        // The lead's pairs, then (a crowded lead) those of the caption's other characters, then any.
        std::vector<char> firsts{lead[c]};
        for (char other : LeadsOf(words[c]))
            firsts.push_back(other);
        for (char other = 'A'; other <= 'Z'; ++other)
            firsts.push_back(other);
        for (std::size_t f = 0; f < firsts.size() && !taken; ++f)
            for (char second : SecondsOf(words[c], firsts[f]))
                if ((taken = take(std::string{firsts[f], second}))) break;
        for (std::size_t p : placesOf[c])
            given[p].insert(tips[c]);
    }
    return tips;
}

std::string CollapsedGroupKeyTip(const std::string& Caption, const std::vector<std::string>& Taken) {
    using namespace ribbon_key_tips_detail;
    std::vector<std::string> words = WordsOf(Caption);
    // Small words name nothing: "Filters and EQ" is ZF or ZE, not ZA.
    std::vector<std::string> named;
    for (const std::string& word : words)
        if (word != "AND" && word != "THE" && word != "OF" && word != "ON") named.push_back(word);
    if (named.empty()) named.push_back("Z");
    std::vector<char> letters = LeadsOf(named);
    for (char c = 'A'; c <= 'Z'; ++c)
        letters.push_back(c);
    for (char letter : letters) {
        const std::string tip{'Z', letter};
        if (std::find(Taken.begin(), Taken.end(), tip) == Taken.end()) return tip;
    }
    return "Z";
}
