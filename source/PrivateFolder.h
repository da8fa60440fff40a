// Folders of this user's own that only this user may enter, for the files the program makes of the user's
// work (recordings, speech, changes kept when the program was ended). A folder with a well-known name in
// a place other users share may already be taken by one of them: the program then never writes into it,
// and uses a folder of its own beside it for the run.
#pragma once

#include <functional>
#include <string>
#include <vector>

// `Folder` (with or without the final "/"), made when missing with its missing parents, each made open to
// this user alone (mode 0700); an existing folder of this user's is closed to others when it was open.
// When the name is held by something that is not a folder of this user's (another user's folder, a link,
// a file), a new folder of this user's own beside it, "<Folder>-XXXXXX", serves instead, the same one for
// the whole run. The folder to use, ending with "/"; empty (errno set) when there is none.
std::string PrivateFolder(const std::string& Folder);

// Removes the replacement folders made during this run with the files in them, but those for which
// `Keep` answers true (a folder that holds work for the next start to offer), which stay.
void RemoveReplacementPrivateFolders(const std::function<bool(const std::string& Folder)>& Keep);
