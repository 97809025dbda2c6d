// SPDX-License-Identifier: GPL-3.0-or-later
#include "notes/ui/NoteUnit.h"

#include "core/Texts.h"
#include "notes/NoteWindows.h"
#include "notes/Notebook.h"
#include "notes/ui/NoteWindow.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/ModalLoop.h"
#include "widgets/FocusMark.h"
#include "widgets/Fonts.h"
#include "widgets/ImgBtn.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

namespace {
// The window's pictures, at the places its buttons and menu name.
enum Picture { Save = 0, Leave = 4, Add = 12, Delete = 14, Edit = 16 };

// The list has Edit + 1 = 17 slots, so each Picture value can be used directly as an index into
// ImageList1. Only the five named slots get a path; the slots between them stay
// default-constructed.
QStringList pictures() {
    QStringList paths(Edit + 1);
    paths[Save] = QStringLiteral("notes/save");
    paths[Leave] = QStringLiteral("notes/leave");
    paths[Add] = QStringLiteral("notes/add");
    paths[Delete] = QStringLiteral("notes/delete");
    paths[Edit] = QStringLiteral("notes/edit");
    return paths;
}
} // namespace

// Members are set up in the order they are declared. So NoteTable1 is bound to the notebook's
// store, and ImageList1 is loaded at 20×20, before the body runs.
TNoteForm::TNoteForm(const Platform& platform, Notebook& notebook, NoteWindows& windows,
                     QWidget* parent)
    : QDialog(parent), NoteTable1(notebook.store()), ImageList1(QSize(20, 20), pictures()),
      m_platform(platform), m_notebook(notebook), m_windows(windows) {
    // The window's font and colours first, so that every control takes them.
    setUpNoteWindow(*this, Texts::notebookTitle());
    // setupUi must come before the next three calls, because they use the widgets and actions that
    // it creates: the grid, the ImgBtns, SaveBtn and the NoteAdd, NoteDelete, NoteEdit, N1 and
    // NoteSaves actions.
    setupUi(this);
    setUpControls();
    buildMenu();
    wireEvents();
}

TNoteForm::~TNoteForm() = default;

void TNoteForm::setUpControls() {
    // From now on the grid shows the notebook's store. The platform's dialogs report any cursor
    // move that fails.
    NoteGrid1->setStore(NoteTable1, m_notebook.dateSeparator(), m_platform.dialogs);
    NoteGrid1->setToolTip(Texts::noteGridHint());
    FocusMark::markEmptyView(*NoteGrid1);

    for (ImgBtn* b : {ImgBtn1, ImgBtn3, ImgBtn5, ImgBtn4, SaveBtn, ImgBtn2})
        b->setFace(QColor(244, 244, 251));
    // ImgBtn4, the clear-all button, is left out on purpose. It gets the shared face colour and a
    // caption, but no picture.
    const std::pair<ImgBtn*, Picture> pictured[] = {
        {ImgBtn1, Add}, {ImgBtn3, Delete}, {ImgBtn5, Edit}, {SaveBtn, Save}, {ImgBtn2, Leave}};
    for (const auto& [button, picture] : pictured) {
        button->setImages(&ImageList1);
        button->setImageIndex(picture);
    }
    ImgBtn1->setToolTip(Texts::addNoteHint());
    ImgBtn3->setToolTip(Texts::deleteNoteHint());
    ImgBtn5->setToolTip(Texts::editNoteHint());
    ImgBtn4->setText(Texts::clearAll());
    SaveBtn->setText(Texts::saveAndLeave());
    ImgBtn2->setText(Texts::leave());
}

void TNoteForm::buildMenu() {
    const std::tuple<QAction*, QString, Picture> items[] = {
        {NoteAdd, Texts::addNote(), Add},
        {NoteDelete, Texts::deleteNote(), Delete},
        {NoteEdit, Texts::editNote(), Edit},
        {NoteSaves, Texts::saveAndLeave(), Save}};
    for (const auto& [action, caption, picture] : items) {
        action->setText(caption);
        action->setIcon(ImageList1.icon(picture));
    }
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The menu shows add, delete, edit, N1 and save-and-leave, in that order. All of these actions
    // come from the .ui file.
    PopupMenu1->addActions({NoteAdd, NoteDelete, NoteEdit, N1, NoteSaves});
}

void TNoteForm::wireEvents() {
    Dialogs& dialogs = m_platform.dialogs;
    using ErrorReport::guarded;
    // Each handler is wrapped by ErrorReport::guarded with the window's Dialogs. The buttons and
    // the menu actions reach the same handlers. ImgBtn2, the Leave button, runs ImgBtn1Click,
    // which asks before leaving; ImgBtn1 itself adds a note.
    connect(ImgBtn1, &QPushButton::clicked, this, guarded(dialogs, this, &TNoteForm::NoteAddClick));
    connect(ImgBtn3, &QPushButton::clicked, this,
            guarded(dialogs, this, &TNoteForm::NoteDeleteClick));
    connect(ImgBtn5, &QPushButton::clicked, this,
            guarded(dialogs, this, &TNoteForm::NoteEditClick));
    connect(ImgBtn4, &QPushButton::clicked, this, guarded(dialogs, this, &TNoteForm::ImgBtn4Click));
    connect(SaveBtn, &QPushButton::clicked, this, guarded(dialogs, this, &TNoteForm::SaveBtnClick));
    connect(ImgBtn2, &QPushButton::clicked, this, guarded(dialogs, this, &TNoteForm::ImgBtn1Click));
    connect(NoteAdd, &QAction::triggered, this, guarded(dialogs, this, &TNoteForm::NoteAddClick));
    connect(NoteDelete, &QAction::triggered, this,
            guarded(dialogs, this, &TNoteForm::NoteDeleteClick));
    connect(NoteEdit, &QAction::triggered, this, guarded(dialogs, this, &TNoteForm::NoteEditClick));
    connect(NoteSaves, &QAction::triggered, this, guarded(dialogs, this, &TNoteForm::SaveBtnClick));
}

void TNoteForm::contextMenuEvent(QContextMenuEvent* event) {
    // Anywhere in the window, the grid included.
    PopupMenu1->popup(event->globalPos());
}

// A new note is due on today's date, as read from the platform clock, not from wall time.
void TNoteForm::NoteAddClick() {
    m_windows.editNew(m_platform.clock.now().date());
}

void TNoteForm::NoteEditClick() {
    m_windows.editCurrent();
}

void TNoteForm::NoteDeleteClick() {
    // If the user answers No, the notebook is left untouched.
    if (m_platform.dialogs.question(Texts::reallyDelete()))
        m_notebook.removeCurrent();
}

void TNoteForm::ImgBtn4Click() {
    // When the notebook is empty there is nothing to clear, so no box is shown.
    if (m_notebook.isEmpty())
        return;
    if (m_platform.dialogs.systemBox(Texts::reallyDeleteAll(), Texts::noteRecordsTitle()))
        m_notebook.clear();
}

void TNoteForm::SaveBtnClick() {
    // A failure throws before the window closes: it stays open over the
    // report.
    m_notebook.save();
    // accept() ends in done(), so a successful save is also followed by m_notebook.leave().
    accept();
}

void TNoteForm::ImgBtn1Click() {
    if (m_platform.dialogs.question(Texts::reallyLeaveNotebook()))
        accept();
}

// Accept and the close box both end up here. The leave runs before the base class closes the
// dialog.
void TNoteForm::done(int result) {
    // However the window closes, what was not saved stops being pending: the
    // next opening reads the file again.
    m_notebook.leave();
    QDialog::done(result);
}

void TNoteForm::showModal() {
    // The platform's modal loop shows the window and returns only after done() has closed it.
    m_platform.modal.run(*this);
}
