#pragma once

#include <QString>

namespace zq7 {

// A message box with the text alone and OK. The text is always plain: a file name must never be
// read as markup.
void ShowMessage(const QString& text);

// A "Confirm" Yes/No box with Yes as the default; true when the answer is Yes.
bool AskConfirm(const QString& text);

}  // namespace zq7
