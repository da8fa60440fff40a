// The folder a user chose for files to be written to (the batch converter's output folder, the region
// export folder, the editor's working folder): the files go there and nowhere else. A folder that does not
// exist yet is created, with any missing folders above it; one that cannot be is refused with a message
// naming it.
#pragma once

#include <string>

// The message that refuses Folder as an output folder; empty once Folder exists (created now if need
// be).
std::string PrepareOutputFolder(const std::string& Folder);

// PrepareOutputFolder, telling the user in an error box (application title) when the folder is refused.
bool OutputFolderReady(const std::string& Folder);
