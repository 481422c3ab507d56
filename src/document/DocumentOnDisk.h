#pragma once
// The open document's file as the program last read it (an open) or wrote it (a save). Another program (another
// copy of this one, on a computer sharing the folder) may save into the file after that: the close prompt asks
// about the document's own changes only, and every save asks before it writes over that work ("File Changed",
// app/Saving).
#include <string>

namespace km391 {

class c3318m200;

void NoteFileAsOnDisk(const std::string& path, std::string bytes);
// A new document window knows nothing of any file yet: what an earlier document read or wrote is none of its own.
void ForgetFileAsOnDisk();
// The bytes last read or written at path (or at the same file reached by another path, through a link), nullptr
// when none are known.
const std::string* FileAsLastSeen(const std::string& path);
// Whether document differs from its file at path, the question of the close prompt and of the save before a send:
// compared with what the document opened or last saved there, so that another program's save since changes
// nothing of the answer; with the file on disk when nothing of it is known. A file of an older layout counts as
// changed (c3318m200::CheckFile). Errors: those of reading the file on disk.
bool DocumentDiffersFromItsFile(const c3318m200& document, const std::string& path);

} // namespace km391
