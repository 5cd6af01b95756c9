// SPDX-License-Identifier: MIT
// The texts of the Help menu's two information boxes: the ombudsman
// statement (command 28) and the product-support notice (command 29).
#pragma once

#include "platform/win16.h"

// Each text is kept as fixed fragments and joined, in this order, into a
// buffer that belongs to its command.
constexpr int OMBUDSMAN_FRAGMENTS = 16;
constexpr int SUPPORT_FRAGMENTS = 6;
constexpr int INFO_TEXT_SIZE = 1000;  // bytes of each command's buffer, NUL included

extern const char* const ombudsmanFragments[OMBUDSMAN_FRAGMENTS];
extern const char* const supportFragments[SUPPORT_FRAGMENTS];

// Command 28: joins the statement afresh and shows it, titled "Ombudsman
// Statement", owned by owner, with an OK button and no icon.
void ShowOmbudsmanStatement(HWND owner);

// Command 29: the same for the support notice, titled "Product Support".
void ShowProductSupport(HWND owner);
