/*
 * Turns the genre and text values found in sound files into the forms the program works with.
 * Genres travel both ways between a list index and a name, and files may state them as a number, a
 * number in parentheses or a name. The index is the position in one fixed table, which both
 * directions share, and -1 stands for a genre outside it. Text of unknown encoding is brought to
 * UTF-8 separately, by testing whether it already is.
 */
#include "audio/AudioTags.h"

#include "platform/rtl/CodePages.h"

#include <algorithm>
#include <cctype>

namespace audio_genres {

namespace {
// The position of a name is its genre number, so the order is part of the data: "Blues" is 0,
// "Rock" is 17 and "Synthpop" is 147. Inserting, removing or sorting entries would change the
// meaning of every stored index after that point. Count must match the number of names, since a
// missing one would leave a null pointer that Name and Find turn into a string. Find compares
// against these spellings exactly, apart from case, so altering one also changes which texts are
// recognised.
const char* const kNames[Count] = {"Blues",
                                   "Classic Rock",
                                   "Country",
                                   "Dance",
                                   "Disco",
                                   "Funk",
                                   "Grunge",
                                   "Hip-Hop",
                                   "Jazz",
                                   "Metal",
                                   "New Age",
                                   "Oldies",
                                   "Other",
                                   "Pop",
                                   "R&B",
                                   "Rap",
                                   "Reggae",
                                   "Rock",
                                   "Techno",
                                   "Industrial",
                                   "Alternative",
                                   "Ska",
                                   "Death Metal",
                                   "Pranks",
                                   "Soundtrack",
                                   "Euro-Techno",
                                   "Ambient",
                                   "Trip-Hop",
                                   "Vocal",
                                   "Jazz+Funk",
                                   "Fusion",
                                   "Trance",
                                   "Classical",
                                   "Instrumental",
                                   "Acid",
                                   "House",
                                   "Game",
                                   "Sound Clip",
                                   "Gospel",
                                   "Noise",
                                   "AlternRock",
                                   "Bass",
                                   "Soul",
                                   "Punk",
                                   "Space",
                                   "Meditative",
                                   "Instrumental Pop",
                                   "Instrumental Rock",
                                   "Ethnic",
                                   "Gothic",
                                   "Darkwave",
                                   "Techno-Industrial",
                                   "Electronic",
                                   "Pop-Folk",
                                   "Eurodance",
                                   "Dream",
                                   "Southern Rock",
                                   "Comedy",
                                   "Cult",
                                   "Gangsta",
                                   "Top 40",
                                   "Christian Rap",
                                   "Pop/Funk",
                                   "Jungle",
                                   "Native American",
                                   "Cabaret",
                                   "New Wave",
                                   "Psychadelic",
                                   "Rave",
                                   "Showtunes",
                                   "Trailer",
                                   "Lo-Fi",
                                   "Tribal",
                                   "Acid Punk",
                                   "Acid Jazz",
                                   "Polka",
                                   "Retro",
                                   "Musical",
                                   "Rock & Roll",
                                   "Hard Rock",
                                   "Folk",
                                   "Folk-Rock",
                                   "National Folk",
                                   "Swing",
                                   "Fast Fusion",
                                   "Bebob",
                                   "Latin",
                                   "Revival",
                                   "Celtic",
                                   "Bluegrass",
                                   "Avantgarde",
                                   "Gothic Rock",
                                   "Progressive Rock",
                                   "Psychedelic Rock",
                                   "Symphonic Rock",
                                   "Slow Rock",
                                   "Big Band",
                                   "Chorus",
                                   "Easy Listening",
                                   "Acoustic",
                                   "Humour",
                                   "Speech",
                                   "Chanson",
                                   "Opera",
                                   "Chamber Music",
                                   "Sonata",
                                   "Symphony",
                                   "Booty Bass",
                                   "Primus",
                                   "Porn Groove",
                                   "Satire",
                                   "Slow Jam",
                                   "Club",
                                   "Tango",
                                   "Samba",
                                   "Folklore",
                                   "Ballad",
                                   "Power Ballad",
                                   "Rhythmic Soul",
                                   "Freestyle",
                                   "Duet",
                                   "Punk Rock",
                                   "Drum Solo",
                                   "A capella",
                                   "Euro-House",
                                   "Dance Hall",
                                   "Goa",
                                   "Drum & Bass",
                                   "Club-House",
                                   "Hardcore",
                                   "Terror",
                                   "Indie",
                                   "BritPop",
                                   "Negerpunk",
                                   "Polsk Punk",
                                   "Beat",
                                   "Christian Gangsta Rap",
                                   "Heavy Metal",
                                   "Black Metal",
                                   "Crossover",
                                   "Contemporary Christian",
                                   "Christian Rock",
                                   "Merengue",
                                   "Salsa",
                                   "Thrash Metal",
                                   "Anime",
                                   "JPop",
                                   "Synthpop"};

// Works byte by byte, which is enough for the plain ASCII names of the table. The lambda takes an
// unsigned char because std::tolower is undefined for negative values, which a byte above 127
// would become where char is signed.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
} // namespace

// The range check lets callers pass -1, the value for no genre, and get an empty string instead of
// reading outside the table.
std::string Name(int index) {
    return index >= 0 && index < Count ? kNames[index] : std::string();
}

// Tries the text as a number first and as a name after that. "(17)", "17" and "rock" all give 17.
// Text made only of digits is settled by its number and does not reach the name search, so "148"
// gives -1.
int Find(const std::string& text) {
    std::string t = text;
    // Takes what stands between the parentheses and ignores anything after them: in "(17)Rock" the
    // closing one is at 3, so two characters are taken from 1, giving "17". The minimum of three
    // characters leaves out "()", which holds nothing.
    if (t.size() >= 3 && t.front() == '(' && t.find(')') != std::string::npos)
        t = t.substr(1, t.find(')') - 1);
    // The test for empty text is needed because all_of is true for an empty range, and std::stoi
    // would then throw.
    if (!t.empty() && std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); })) {
        // Three digits are enough for the highest index, 147. Longer runs are turned away before
        // std::stoi, which throws when a number does not fit an int.
        int n = t.size() <= 3 ? std::stoi(t) : -1;
        return n >= 0 && n < Count ? n : -1;
    }
    std::string wanted = Lower(text);
    // A linear search that lowers each name anew; the first match wins. Empty text matches no
    // entry and ends at -1.
    for (int i = 0; i < Count; ++i)
        if (Lower(kNames[i]) == wanted) return i;
    return -1;
}

} // namespace audio_genres

// Decides the encoding by a round trip: text that comes through the UTF-8 conversion unchanged is
// kept, and anything else is read as Windows-1252. A lone byte E9, for instance, is not valid
// UTF-8 and becomes "é", stored as C3 A9, while text already holding C3 A9 stays as it is. Plain
// ASCII is the same in both encodings. The choice is made for the whole text, so one invalid byte
// sends all of it through Windows-1252.
std::string TagTextAsUtf8(std::string_view bytes) {
    const std::string text(bytes);
    return CodePageToUtf8(text, CP_UTF8) == text ? text : CodePageToUtf8(text, CP_WINDOWS1252);
}

// An index of 0 or more takes precedence over GenreText, even when both are set. The stated text
// is used only for a negative Genre; an index past the end of the list gives an empty name, not
// that text.
std::string TAudioTags::GenreName() const {
    return Genre >= 0 ? audio_genres::Name(Genre) : GenreText;
}
