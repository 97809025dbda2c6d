// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// Text another program gave us (a lock's who and why, a running copy's
// answer, a song's name), made safe to show: it may not steer how it or the
// text around it is shown. Control characters could move the cursor or end a
// line; the bidirectional formatting characters (marks, embeddings,
// overrides, isolates) could turn what the user reads around.
namespace ForeignText {

// A character that changes how text is laid out rather than showing itself.
bool steers(QChar c);
// `text` without every character that steers, but the controls in `kept`
// (a terminal's line break and tab).
QString shown(QStringView text, QStringView kept = {});

} // namespace ForeignText
