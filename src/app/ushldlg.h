// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

class ShutdownPrompt;

// Opens the system's own shut-down dialog; what the user picks there is the
// system's business.
class TShutDownDialog : public QObject {
    Q_OBJECT
public:
    TShutDownDialog(ShutdownPrompt& prompt, std::function<bool()> mayEndSession, QObject* parent);

    // The choice the dialog opens on: 0 power off, 1 reboot, 2 log out.
    int DefaultShutDown = 0;
    // Told when the session's end was agreed to and the system refused it.
    std::function<void()> OnRefused;
    void Execute();

private:
    ShutdownPrompt& m_prompt;
    std::function<bool()> m_mayEndSession;
};
