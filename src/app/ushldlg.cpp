// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ushldlg.h"

#include "platform/ShutdownPrompt.h"

// DefaultShutDown and OnRefused are read at each Execute call, so set them first; the session
// check given here goes along every time.
TShutDownDialog::TShutDownDialog(ShutdownPrompt& prompt, std::function<bool()> mayEndSession,
                                 QObject* parent)
    : QObject(parent), m_prompt(prompt), m_mayEndSession(std::move(mayEndSession)) {
    setObjectName(QStringLiteral("ShutDownDialog1"));
}

void TShutDownDialog::Execute() {
    m_prompt.show(DefaultShutDown, m_mayEndSession, OnRefused);
}
