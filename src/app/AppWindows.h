// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Countdown.h"
#include "app/UnsavedWork.h"
#include "notes/NoteWindows.h"
#include "notes/Notebook.h"
#include "platform/Platform.h"

#include <memory>

class TCountdownForm;
class TForm1;
class TLoadDirForm;
class TMListForm;
class TNoteForm;
class TNoteShForm;
class TPageForm;

// The program's windows, and what they share: the notebook, and the unsaved
// work saved before the program itself ends the session. The main window is
// made first; each other window is made the first time it is needed and kept
// for the whole run, so that a start pays only for what it shows. The windows
// reach the notes' windows through this object, and the schedule its
// countdown's window.
class AppWindows : private NoteWindows, private CountdownView {
public:
    // `Later`: only the main window now, the rest at createOthers(); the
    // program shows its main window first, so the rest costs nothing before
    // the main window is on screen.
    enum class Others { Now, Later };
    explicit AppWindows(const Platform& platform, Others others = Others::Now);
    ~AppWindows() override;

    // Opens the notebook and fills the reminder lists, lets the main window's
    // playlist button open the editor, then tells what an earlier run saved
    // before it ended. Until then the notes' windows do not open.
    void createOthers();

    Notebook& notebook() { return m_notebook; }
    UnsavedWork& unsaved() { return m_unsaved; }
    TForm1& form1() { return *m_form1; }
    // Each made at its first use.
    TCountdownForm& countdownForm();
    TMListForm& mlistForm();
    TNoteForm& noteForm();
    TPageForm& pageForm();
    TLoadDirForm& loadDirForm();
    TNoteShForm& noteShForm();

private:
    void showNotebook() override;
    void editNew(QDate date) override;
    void editCurrent() override;
    void showReminder(const QString& due, const QString& title, const QString& content) override;
    void showFace(const CountdownFace& face) override;
    void closeFace() override;

    const Platform m_platform;
    bool m_started = false;
    Notebook m_notebook;
    UnsavedWork m_unsaved;
    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TCountdownForm> m_countdownForm;
    std::unique_ptr<TMListForm> m_mlistForm;
    std::unique_ptr<TNoteForm> m_noteForm;
    std::unique_ptr<TPageForm> m_pageForm;
    std::unique_ptr<TNoteShForm> m_noteShForm;
};
