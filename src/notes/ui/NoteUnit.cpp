// SPDX-License-Identifier: GPL-3.0-or-later
#include "notes/ui/NoteUnit.h"

#include "core/AppError.h"
#include "core/DateText.h"
#include "core/Texts.h"
#include "notes/Reminders.h"
#include "notes/ui/NoteWindow.h"
#include "notes/ui/PapeUnit.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "widgets/FocusMark.h"
#include "widgets/Fonts.h"
#include "widgets/ImgBtn.h"
#include "widgets/Modal.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

namespace {
// The window's pictures, at the places its buttons and menu name.
enum Picture { Save = 0, Leave = 4, Add = 12, Delete = 14, Edit = 16 };

QStringList pictures() {
    QStringList paths(Edit + 1);
    paths[Save] = QStringLiteral(":/icons/notes/save.svg");
    paths[Leave] = QStringLiteral(":/icons/notes/leave.svg");
    paths[Add] = QStringLiteral(":/icons/notes/add.svg");
    paths[Delete] = QStringLiteral(":/icons/notes/delete.svg");
    paths[Edit] = QStringLiteral(":/icons/notes/edit.svg");
    return paths;
}
} // namespace

TNoteForm::TNoteForm(const Platform& platform, ReminderLists& reminders, QWidget* parent)
    : QDialog(parent), ImageList1(QSize(20, 20), pictures()), m_platform(platform),
      m_reminders(reminders) {
    // The window's font and colours first, so that every control takes them.
    setUpNoteWindow(*this, Texts::NotebookCaption);
    setupUi(this);
    setUpControls();
    buildMenu();
    wireEvents();
    // A failure here is reported and start-up goes on.
    ErrorReport::run(m_platform.dialogs, [this] { FormCreate(); });
}

TNoteForm::~TNoteForm() = default;

void TNoteForm::setUpControls() {
    NoteGrid1->setStore(NoteTable1, m_platform.dialogs);
    NoteGrid1->setToolTip(Texts::NoteGridHint);
    FocusMark::markEmptyView(*NoteGrid1);

    for (ImgBtn* b : {ImgBtn1, ImgBtn3, ImgBtn5, ImgBtn4, SaveBtn, ImgBtn2})
        b->setFace(QColor(244, 244, 251));
    const std::pair<ImgBtn*, Picture> pictured[] = {
        {ImgBtn1, Add}, {ImgBtn3, Delete}, {ImgBtn5, Edit}, {SaveBtn, Save}, {ImgBtn2, Leave}};
    for (const auto& [button, picture] : pictured) {
        button->setImages(&ImageList1);
        button->setImageIndex(picture);
    }
    ImgBtn1->setToolTip(Texts::NoteAddHint);
    ImgBtn3->setToolTip(Texts::NoteDeleteHint);
    ImgBtn5->setToolTip(Texts::NoteEditHint);
    ImgBtn4->setText(Texts::NoteClearAll);
    SaveBtn->setText(Texts::NoteSave);
    ImgBtn2->setText(Texts::NoteLeave);
}

void TNoteForm::buildMenu() {
    const std::tuple<QAction*, QString, Picture> items[] = {
        {NoteAdd, Texts::NoteAddItem, Add},
        {NoteDelete, Texts::NoteDeleteItem, Delete},
        {NoteEdit, Texts::NoteEditItem, Edit},
        {NoteSaves, Texts::NoteSave, Save}};
    for (const auto& [action, caption, picture] : items) {
        action->setText(caption);
        action->setIcon(ImageList1.icon(picture));
    }
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({NoteAdd, NoteDelete, NoteEdit, N1, NoteSaves});
}

void TNoteForm::wireEvents() {
    Dialogs& dialogs = m_platform.dialogs;
    using ErrorReport::guarded;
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

QString TNoteForm::notePath() const {
    return m_platform.appDir.file(Texts::NoteFileName);
}

void TNoteForm::FormCreate() {
    const QString path = notePath();
    if (QFileInfo::exists(path)) {
        NoteTable1.load(path);
    } else {
        m_platform.dialogs.notice(Texts::NoteFileMissing + path);
        // An empty notebook the user can fill; its first save creates the file.
        NoteTable1.openEmpty(NoteStore::noteColumns());
    }
    readdatestr();
}

void TNoteForm::reloadNotes() {
    const QString path = notePath();
    if (QFileInfo::exists(path))
        NoteTable1.load(path);
    else
        NoteTable1.openEmpty(NoteStore::noteColumns());
}

void TNoteForm::readdatestr() {
    m_reminders.fill(NoteTable1);
}

void TNoteForm::NoteAddClick() {
    NoteEditMode = false;
    TPageForm& page = *m_page;
    page.edtTitle->clear();
    page.DateTimePicker1->setDate(m_platform.clock.now().date());
    page.setContent(QString());
    page.UpDown1->setPosition(23);
    page.UpDown2->setPosition(55);
    page.UpDown3->setPosition(55);
    Modal::run(page);
}

void TNoteForm::NoteEditClick() {
    if (storeEmpty())
        return;
    NoteEditMode = true;
    NoteTable1.edit();
    DateText::setSeparator(u'/');
    const DateTimeValue due = NoteTable1.dateTime(Texts::NoteDueColumn);
    TPageForm& page = *m_page;
    const QTime time = due.time();
    page.UpDown1->setPosition(time.hour());
    page.UpDown2->setPosition(time.minute());
    page.UpDown3->setPosition(time.second());
    page.DateTimePicker1->setDate(due.date());
    page.edtTitle->setText(NoteTable1.text(Texts::NoteTitleColumn));
    page.setContent(NoteTable1.text(Texts::NoteContentColumn));
    Modal::run(page);
}

void TNoteForm::NoteDeleteClick() {
    if (!m_platform.dialogs.question(Texts::NoteDeleteQuestion))
        return;
    // The selected note goes, wherever the cursor came from; an empty
    // notebook has none.
    if (!storeEmpty())
        NoteTable1.remove();
}

void TNoteForm::ImgBtn4Click() {
    if (storeEmpty())
        return;
    if (!m_platform.dialogs.systemBox(Texts::NoteClearAllQuestion, Texts::NoteClearAllTitle))
        return;
    const NoteStore::Batch oneRedraw(NoteTable1);
    NoteTable1.first();
    while (!NoteTable1.eof())
        NoteTable1.remove();
}

void TNoteForm::SaveBtnClick() {
    const QString path = notePath();
    NoteTable1.save(path);
    try {
        NoteTable1.load(path);
    } catch (const AppError&) {
        // The notes stay in memory as they were saved, and the lists show
        // them; the window stays open over the report.
        readdatestr();
        throw;
    }
    readdatestr();
    accept();
}

void TNoteForm::ImgBtn1Click() {
    if (m_platform.dialogs.question(Texts::NoteLeaveQuestion))
        accept();
}

void TNoteForm::showModal() {
    Modal::run(*this);
}
