#include "source/ShortcutFile.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFile.h"
#include "source/IniFileAccess.h"
#include "source/ShortcutCommands.h"

#include <filesystem>
#include <system_error>

namespace shortcut_file_detail {

constexpr const char* ShortcutKey = "Shortcut";

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// Every section is read, by its position: junk lines and sections are left out first, so that they
// neither shift the positions nor count as commands.
bool AnySection(const std::string&) {
    return true;
}

// The file's well-formed part; nothing when the file is missing, cannot be read or is too large.
std::unique_ptr<TMemIniFile> LoadWellFormed(const std::string& path, bool& hadJunk) {
    hadJunk = false;
    if (!FileExists(path)) return nullptr;
    std::unique_ptr<TMemIniFile> ini;
    try {
        ini = LoadIniFile(path);
    } catch (const Exception&) {
        return nullptr;
    }
    if (std::unique_ptr<TMemIniFile> part = WellFormedPart(*ini, AnySection)) {
        hadJunk = true;
        return part;
    }
    return ini;
}

std::vector<std::string> SectionTexts(TMemIniFile& ini) {
    std::vector<std::string> texts;
    for (const std::string& section : IniSectionNames(ini))
        texts.push_back(ini.ReadString(section, ShortcutKey, ""));
    return texts;
}

} // namespace shortcut_file_detail

std::optional<std::vector<std::string>> ReadShortcutSections(const std::string& path) {
    bool hadJunk = false;
    std::unique_ptr<TMemIniFile> ini = shortcut_file_detail::LoadWellFormed(path, hadJunk);
    if (!ini) return std::nullopt;
    std::vector<std::string> texts = shortcut_file_detail::SectionTexts(*ini);
    // Nothing but junk is as good as no file: the commands keep their keys.
    if (texts.empty() && hadJunk) return std::nullopt;
    return texts;
}

std::vector<std::string> ShortcutTextsForCommands(const std::vector<std::string>& sections,
                                                  std::size_t commandCount) {
    std::vector<std::string> texts(commandCount);
    for (std::size_t i = 0; i < commandCount && i < sections.size(); ++i)
        texts[i] = sections[i];
    return texts;
}

std::vector<std::string> ShortcutTextsForEditing(const std::string& path,
                                                 const std::vector<std::string>& current) {
    const std::vector<std::string> sections = ReadShortcutSections(path).value_or(std::vector<std::string>{});
    std::vector<std::string> texts = current;
    for (std::size_t i = 0; i < texts.size() && i < sections.size(); ++i)
        texts[i] = ShortCutToText(TextToShortCut(sections[i]));
    return texts;
}

std::optional<std::vector<TShortCut>> LoadCommandShortcuts(const std::string& path,
                                                           std::size_t commandCount) {
    std::optional<std::vector<std::string>> sections = ReadShortcutSections(path);
    if (!sections) return std::nullopt;
    std::vector<TShortCut> shortcuts;
    shortcuts.reserve(commandCount);
    for (const std::string& text : ShortcutTextsForCommands(*sections, commandCount))
        shortcuts.push_back(TextToShortCut(text));
    return shortcuts;
}

void WriteShortcutFile(const std::string& path, const std::vector<std::string>& texts) {
    // Written anew, so that the n-th section is "Action" + n even when the old file was edited by hand.
    TMemIniFile ini(std::string{});
    ini.Rename(path, false);
    try {
        for (std::size_t n = 0; n < texts.size(); ++n)
            ini.WriteString("Action" + std::to_string(n + 1), shortcut_file_detail::ShortcutKey, texts[n]);
    } catch (const Exception&) {
        throw EIniFileException(UnableToWriteMessage(path));
    }
    WriteIniFile(ini);
}

bool SaveDefaultShortcuts(const std::string& path) {
    using namespace shortcut_file_detail;
    if (shortcut_file_detail::FileExists(path)) {
        bool hadJunk = false;
        std::unique_ptr<TMemIniFile> ini = LoadWellFormed(path, hadJunk);
        // A file that cannot be read (or is far too large) is left alone; a well-formed one is the user's.
        if (!ini || !hadJunk) return false;
        if (!SectionTexts(*ini).empty()) {
            WriteIniFile(*ini);
            return true;
        }
    }
    std::vector<std::string> texts;
    for (const TShortcutCommand& command : ShortcutCommands())
        texts.emplace_back(command.DefaultShortcut);
    WriteShortcutFile(path, texts);
    return true;
}
