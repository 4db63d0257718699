#pragma once

// The end of the process, once the program's own shutdown is done (game
// journal ended, files written and closed, show lock released).
//
// On Windows the process is then ended at once with its code: the exit of
// the libraries loaded under the program (graphics drivers, media back end)
// runs no code of ours and has been seen to hang (under Wine, in the
// software OpenGL driver's threads), which would leave a process without
// windows that a teacher cannot see. Elsewhere it only returns the code.
int TermineProcessus(int aCode);

// Arms a last resort for the destruction that follows the program's own
// shutdown (the application object, the libraries): if the process has not
// ended aDelaiMs after this call, it is ended with aCode (Windows only).
void ArmeFinProcessus(int aCode, int aDelaiMs);
