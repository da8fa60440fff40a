/*
 * Narrows a set of plugins to those matching a typed query and puts them in display order. The
 * query is lower-cased and split into words once, each plugin's text is tested against them, and
 * what is left is sorted by recency, then name. The result points into the caller's vector, so it
 * holds only while that vector is neither changed nor destroyed.
 */
#include "source/plugins/PluginListFilter.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(std::string text) {
    // The cast is needed because std::tolower is undefined for a negative char, which a non-ASCII
    // byte can be.
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    // The added space ends the last word, which would otherwise be lost.
    for (char c : Lower(text) + " ") {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

bool Matches(const plugins::TPluginDescription& plugin, const std::vector<std::string>& words) {
    const std::string searched = Lower(plugin.Name + "\n" + plugin.Maker + "\n" + plugin.Category);
    // An empty query has no words, so every plugin matches.
    return std::all_of(words.begin(), words.end(),
                       [&](const std::string& word) { return searched.find(word) != std::string::npos; });
}

} // namespace

std::vector<const plugins::TPluginDescription*>
FilterPlugins(const std::vector<plugins::TPluginDescription>& Plugins, const std::string& Query,
              const std::vector<std::string>& RecentReferences) {
    const std::vector<std::string> words = Words(Query);
    const auto recency = [&](const plugins::TPluginDescription* plugin) {
        const auto at = std::find(RecentReferences.begin(), RecentReferences.end(), plugin->Reference);
        // With 3 recent references, those plugins rank 0 to 2 and the others share 3.
        return at == RecentReferences.end() ? RecentReferences.size()
                                            : std::size_t(at - RecentReferences.begin());
    };
    std::vector<const plugins::TPluginDescription*> shown;
    for (const plugins::TPluginDescription& plugin : Plugins)
        if (Matches(plugin, words)) shown.push_back(&plugin);
    std::stable_sort(shown.begin(), shown.end(), [&](const auto* a, const auto* b) {
        const std::size_t ra = recency(a), rb = recency(b);
        if (ra != rb) return ra < rb;
        return Lower(a->Name) < Lower(b->Name);
    });
    return shown;
}

std::string PluginEntryText(const plugins::TPluginDescription& Plugin) {
    std::string text = Plugin.Name;
    if (!Plugin.Maker.empty()) text += " - " + Plugin.Maker;
    if (!Plugin.Category.empty()) text += " (" + Plugin.Category + ")";
    if (!Plugin.Problem.empty()) text += " - cannot be used: " + Plugin.Problem;
    return text;
}
