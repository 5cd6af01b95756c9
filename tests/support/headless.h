// SPDX-License-Identifier: MIT
// Qt without a display, for test and benchmark programs: the toolkit run as
// the game runs it, on the offscreen platform unless another was asked for,
// a private runtime folder, and the offscreen platform's expected warnings
// kept quiet. Call before the QApplication is made; runtimeDir must outlive
// it.
#pragma once

class QTemporaryDir;

void PrepareHeadless(const QTemporaryDir& runtimeDir);
