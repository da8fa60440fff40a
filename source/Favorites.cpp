/*
 * Stores favourites in an INI file, one section each: the section name is the favourite's name and
 * the order of sections is the order of the list. Reading passes the file through one filter, so
 * that a position means the same favourite to each reader; the readers filter in memory, and
 * StartFavoritesFile writes the filtered result back. Saving checks the whole list before it
 * builds and writes a new file.
 */
#include "source/Favorites.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ShortCuts.h"
#include "source/IniFileAccess.h"

#include <filesystem>
#include <system_error>

namespace favorites_detail {

// An INI value ends with its line, so a break inside a text would turn the rest of it into a line
// of its own.
bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// A missing key reads as empty text or false, so a section with nothing but its name still makes a
// favourite.
TFavorite ReadSection(TMemIniFile& ini, const std::string& section) {
    TFavorite favorite;
    favorite.Name = section;
    favorite.Shortcut = ini.ReadString(section, "Shortcut", "");
    favorite.Effect = ini.ReadString(section, "Effect", "");
    favorite.Flag = ini.ReadString(section, "Flag", "");
    favorite.ShowDialog = ini.ReadBool(section, "ShowDialog", false);
    return favorite;
}

// Any section a favourite can be named by; junk lines and sections of junk are left out before the
// favourites are counted, so that neither becomes a favourite nor shifts the list's positions.
bool IsFavoriteSection(const std::string& name) {
    // The same rule guards saving, so this test does not drop a name that SaveFavorites has
    // accepted.
    return CheckFavoriteName(name).empty();
}

// Takes a file that must not be null. WellFormedPart gives null when there is nothing to leave
// out, and then the file itself is handed on.
std::unique_ptr<TMemIniFile> WellFormed(std::unique_ptr<TMemIniFile> ini) {
    if (std::unique_ptr<TMemIniFile> part = WellFormedPart(*ini, IsFavoriteSection)) return part;
    return ini;
}

std::unique_ptr<TMemIniFile> OpenExisting(const std::string& path) {
    std::error_code error;
    // With an error code the test does not throw for a path that can not be examined; such a path
    // counts as missing and gives null.
    if (!std::filesystem::exists(path, error)) return nullptr;
    return WellFormed(OpenIniForReading(path));
}

} // namespace favorites_detail

// Each entry gives name, shortcut, parameter list, effect name and whether to show the dialog. The
// list follows the effect's field order in FavoriteEffects: "0,100" for "Fade" sets the first
// field to 0 and the second to 100, and "Fade Out" swaps them.
const std::vector<TFavorite>& DefaultFavorites() {
    static const std::vector<TFavorite> favorites{
        {"Half Volume", "Ctrl+H", "50", "Amplify", false},
        {"Double Volume", "Ctrl+D", "200", "Amplify", false},
        {"Fade In", "", "0,100", "Fade", false},
        {"Fade Out", "", "100,0", "Fade", false},
        {"Normalize Audio Level", "", "75", "Normalize", false},
        {"Double Speed", "Ctrl+1", "200", "Speed Change", false},
        {"Slow Down Speed", "Ctrl+2", "70", "Speed Change", false},
        {"Many Echoes", "Ctrl+3", "500,50,70", "Echo", false},
        {"Very Large Cavern Effect", "Ctrl+4", "360,35,50", "Echo", false},
        {"Allien Saying Effect", "Ctrl+5", "30,60,60,30,11025,8", "Reverb", false},
        {"Radio", "Ctrl+6", "2000", "High Pass", false},
        {"Cassette Noise Reduce", "Ctrl+7", "-13,99,55", "Noise Reduction", false},
    };
    return favorites;
}

void WriteDefaultFavorites(const std::string& path) {
    SaveFavorites(path, DefaultFavorites());
}

// Returns true when it has written the file and false when it left the file as found. A partly
// damaged file keeps its usable sections; the defaults come in only when none are left.
bool StartFavoritesFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        WriteDefaultFavorites(path);
        return true;
    }
    std::unique_ptr<TMemIniFile> ini;
    try {
        ini = LoadIniFile(path);
    } catch (const Exception&) {
        return false; // unreadable or far too large: left as it is
    }
    // WellFormedPart is called directly rather than through WellFormed, because its null is what
    // tells that no rewrite is needed.
    std::unique_ptr<TMemIniFile> part = WellFormedPart(*ini, favorites_detail::IsFavoriteSection);
    if (!part) return false; // well-formed: the user's, left alone
    // Nothing but junk is as good as no file.
    if (IniSectionNames(*part).empty())
        WriteDefaultFavorites(path);
    else
        WriteIniFile(*part);
    return true;
}

std::vector<TFavorite> ReadFavorites(const std::string& path) {
    std::vector<TFavorite> favorites;
    std::unique_ptr<TMemIniFile> ini = favorites_detail::OpenExisting(path);
    if (!ini) return favorites;
    for (const std::string& section : IniSectionNames(*ini))
        favorites.push_back(favorites_detail::ReadSection(*ini, section));
    return favorites;
}

// Differs from ReadFavorites in raising when the file can not be loaded. An empty list offered for
// editing would, once saved, replace favourites that are still in the file. A missing file is no
// failure and gives an empty list.
std::vector<TFavorite> ReadFavoritesForEditing(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return {};
    std::unique_ptr<TMemIniFile> ini;
    try {
        ini = favorites_detail::WellFormed(LoadIniFile(path));
    } catch (const Exception&) {
        throw EFavoriteError("The favorites file \"" + path +
                             "\" can not be read. Your favorites were left as they are.");
    }
    std::vector<TFavorite> favorites;
    for (const std::string& section : IniSectionNames(*ini))
        favorites.push_back(favorites_detail::ReadSection(*ini, section));
    return favorites;
}

// The index counts from 0 over the filtered sections, as in the result of ReadFavorites. The file
// is read again on each call, so an index taken before a save may name another favourite
// afterwards.
std::optional<TFavorite> ReadFavorite(const std::string& path, int index) {
    std::unique_ptr<TMemIniFile> ini = favorites_detail::OpenExisting(path);
    if (!ini || index < 0) return std::nullopt;
    std::vector<std::string> sections = IniSectionNames(*ini);
    if (index >= static_cast<int>(sections.size())) return std::nullopt;
    return favorites_detail::ReadSection(*ini, sections[static_cast<std::size_t>(index)]);
}

// When several favourites share a key, the first in file order is found.
std::optional<TFavorite> FindFavoriteByShortcut(const std::string& path, TShortCut shortcut) {
    // No key finds nothing: it must not run the first favourite that has none.
    if (shortcut == scNone) return std::nullopt;
    // Compared as keys, so that a hand-edited "ctrl+h" still runs from the key its action was given.
    for (TFavorite& favorite : ReadFavorites(path))
        if (TextToShortCut(favorite.Shortcut) == shortcut) return std::move(favorite);
    return std::nullopt;
}

// Returns the message to show, or empty text for a usable name. Brackets enclose a section name in
// the file and a line break would cut it in two, so neither could be read back.
std::string CheckFavoriteName(std::string_view name) {
    if (Trim(name).empty()) return "The favorite name can not be empty. Please try again.";
    if (name.find_first_of("[]") != std::string_view::npos || favorites_detail::HasLineBreak(name))
        return "The favorite name can not contain \"[\", \"]\" or line breaks. Please try again.";
    return {};
}

void SaveFavorites(const std::string& path, const std::vector<TFavorite>& favorites) {
    // All checks run before anything is written, so a refused list leaves the old file untouched.
    // Each name is compared with the earlier ones only, which covers every pair once.
    for (std::size_t i = 0; i < favorites.size(); ++i) {
        const TFavorite& favorite = favorites[i];
        if (std::string problem = CheckFavoriteName(favorite.Name); !problem.empty())
            throw EFavoriteError(problem);
        // The file compares section names trimmed and without regard to case: two such would become one.
        for (std::size_t j = 0; j < i; ++j)
            if (SameText(Trim(favorites[j].Name), Trim(favorite.Name)))
                throw EFavoriteError("There are two favorites named \"" + Trim(favorite.Name) +
                                     "\". Please try again.");
        // The name needs no test here, since CheckFavoriteName has already refused line breaks in
        // it.
        if (favorites_detail::HasLineBreak(favorite.Shortcut) ||
            favorites_detail::HasLineBreak(favorite.Effect) || favorites_detail::HasLineBreak(favorite.Flag))
            throw EFavoriteError("The favorite \"" + favorite.Name +
                                 "\" holds a line break. Please try again.");
    }
    // Written anew: the file holds exactly the list, in its order.
    TMemIniFile ini(std::string{});
    // Gives the empty INI object its file name without loading what is on disk; otherwise the
    // sections of deleted favourites would come back.
    ini.Rename(path, false);
    // These writes only fill the object in memory; a failure here is reported as one of writing
    // the path. WriteIniFile stands outside the block, so its own exceptions pass on unchanged.
    try {
        for (const TFavorite& favorite : favorites) {
            ini.WriteString(favorite.Name, "ShortCut", favorite.Shortcut);
            ini.WriteString(favorite.Name, "Effect", favorite.Effect);
            ini.WriteString(favorite.Name, "Flag", favorite.Flag);
            ini.WriteBool(favorite.Name, "ShowDialog", favorite.ShowDialog);
        }
    } catch (const Exception&) {
        throw EIniFileException(UnableToWriteMessage(path));
    }
    WriteIniFile(ini);
}

// "Radio" with "Ctrl+6" becomes "Radio (Ctrl+6)"; "Fade In", which has no shortcut, stays without
// brackets.
std::string FavoriteListText(const TFavorite& favorite) {
    if (favorite.Shortcut.empty()) return favorite.Name;
    return favorite.Name + " (" + favorite.Shortcut + ")";
}
