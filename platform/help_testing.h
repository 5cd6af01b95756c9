// SPDX-License-Identifier: MIT
// What tests need to see of the help window that WinHelp opens.
#pragma once

class QTextBrowser;

namespace platform::testing {

// The program's help window, or nullptr while none is open (never opened, or
// closed by HELP_QUIT).
QTextBrowser* HelpWindow();

}  // namespace platform::testing
