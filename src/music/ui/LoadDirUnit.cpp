// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/ui/LoadDirUnit.h"

#include "core/Names.h"
#include "core/Texts.h"
#include "core/Trimming.h"
#include "music/FileListModel.h"
#include "music/FolderListing.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/ModalLoop.h"
#include "widgets/Fonts.h"
#include "widgets/Modal.h"

#include <QPainter>
#include <QSizeGrip>
#include <QTimer>

namespace {
const QColor kFace(0xe7, 0xe7, 0xe7);
const QColor kBorder(0x7f, 0x7f, 0x7f);
// The designed room around the tree and the list: the title strip above,
// the buttons' row below.
constexpr int kMargin = 12;
constexpr int kTop = 28;
constexpr int kBelow = 49;
constexpr int kButtonsBottom = 11;
constexpr int kButtonGap = 8;
} // namespace

TLoadDirForm::TLoadDirForm(const Platform& platform, QWidget* parent)
    : QDialog(parent), m_platform(platform), m_waitLimit(new QTimer(this)) {
    setWindowFlags(Qt::Dialog);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kFace);
    setPalette(p);
    // The window's font first, so that every control takes it.
    setFont(Fonts::face(QStringLiteral("MS Sans Serif"), 11));
    setupUi(this);
    QFont caption = Fonts::face(QStringLiteral("Tahoma"), 11);
    caption.setBold(true);
    SkinForm1->setFont(caption);
    SkinForm1->setCaption(Texts::loadFolder());
    // The frame has no border to drag: the corner grip makes the window larger.
    m_grip = new QSizeGrip(this);
    m_grip->setObjectName(QStringLiteral("SizeGrip"));
    m_designedSplit = {DirTree1->width(), FileList1->width()};
    Splitter1->setSizes(m_designedSplit);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 2);

    FileList1->setMask(Names::musicFileMask);
    DirTree1->setFileList(FileList1);
    SkinButton1->setText(Texts::ok());
    SkinButton2->setText(Texts::cancel());
    m_waitLimit->setObjectName(QStringLiteral("WaitLimit"));
    m_waitLimit->setSingleShot(true);
    m_waitLimit->setInterval(kWaitMs);

    Dialogs& dialogs = m_platform.dialogs;
    using ErrorReport::guarded;
    connect(SkinButton1, &QPushButton::clicked, this,
            guarded(dialogs, this, &TLoadDirForm::SkinButton1Click));
    connect(SkinButton2, &QPushButton::clicked, this,
            guarded(dialogs, this, &TLoadDirForm::SkinButton2Click));
    connect(FileList1, &TFileList::listed, this,
            guarded(dialogs, this, &TLoadDirForm::listingArrived));
    connect(DirTree1, &TDirTree::pathSelected, this,
            guarded(dialogs, this, &TLoadDirForm::listingArrived));
    connect(FileList1, &TFileList::checked, this, [this, &dialogs](const QStringList& existing) {
        ErrorReport::run(dialogs, [this, &existing] { filesChecked(existing); });
    });
    connect(m_waitLimit, &QTimer::timeout, this, guarded(dialogs, this, &TLoadDirForm::gaveUp));
}

void TLoadDirForm::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(kBorder);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TLoadDirForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The tree and the list take what is more than the designed size; the
    // buttons stay in the bottom right corner.
    Splitter1->setGeometry(kMargin, kTop, width() - 2 * kMargin, height() - kTop - kBelow);
    const int y = height() - kButtonsBottom - SkinButton2->height();
    SkinButton2->move(width() - kMargin - SkinButton2->width(), y);
    SkinButton1->move(SkinButton2->x() - kButtonGap - SkinButton1->width(), y);
    const QSize grip = m_grip->sizeHint();
    m_grip->setGeometry(width() - grip.width() - 1, height() - grip.height() - 1, grip.width(),
                        grip.height());
}

bool TLoadDirForm::listingReady() const {
    return !DirTree1->locating() && !FileList1->busy();
}

void TLoadDirForm::SkinButton1Click() {
    if (waiting())
        return;
    // A quick user, a slow disk: the answer is the folder's files, not the
    // empty list shown while they are read.
    if (!listingReady()) {
        beginWait(Waiting::ForListing);
        return;
    }
    const QString folder = DirTree1->selectedPath();
    if (const int error = FileList1->error()) {
        m_platform.dialogs.notice(
            Texts::folderUnreadable().arg(FolderImport::shown(folder), qt_error_string(error)));
        return;
    }
    const QStringList names = FileList1->entries();
    if (std::all_of(names.cbegin(), names.cend(), [](const QString& n) { return isBlank(n); })) {
        m_platform.dialogs.notice(Texts::noMusicInFolder());
        return;
    }
    m_split = FolderImport::split(folder, names);
    if (m_split.paths.isEmpty()) {
        m_platform.dialogs.notice(FolderImport::notice(m_split.refused, {}));
        return;
    }
    // Files may have gone since the folder was listed; the look may wait on
    // a dead disk, so it is made away from the window.
    beginWait(Waiting::ForCheck);
    FileList1->checkFiles(m_split.paths);
}

void TLoadDirForm::listingArrived() {
    if (m_waiting != Waiting::ForListing || !listingReady())
        return;
    endWait();
    SkinButton1Click();
}

void TLoadDirForm::filesChecked(const QStringList& existing) {
    if (m_waiting != Waiting::ForCheck)
        return;
    endWait();
    const QString left =
        FolderImport::notice(m_split.refused, FolderImport::gone(m_split.paths, existing));
    if (!left.isEmpty())
        m_platform.dialogs.notice(left);
    if (existing.isEmpty()) {
        // The list shows what is really there now.
        FileList1->setDirectory(FileList1->directory());
        return;
    }
    Q_EMIT filesChosen(existing);
    accept();
}

void TLoadDirForm::gaveUp() {
    if (!waiting())
        return;
    endWait();
    m_platform.dialogs.notice(
        Texts::folderStillReading().arg(FolderImport::shown(DirTree1->selectedPath())));
}

void TLoadDirForm::beginWait(Waiting what) {
    m_waiting = what;
    setCursor(Qt::BusyCursor);
    // The folder stays the one "確定" was pressed for.
    DirTree1->setEnabled(false);
    FileList1->setEnabled(false);
    m_waitLimit->start();
}

void TLoadDirForm::endWait() {
    m_waiting = Waiting::No;
    m_waitLimit->stop();
    FileList1->cancelCheck();
    unsetCursor();
    DirTree1->setEnabled(true);
    FileList1->setEnabled(true);
}

void TLoadDirForm::SkinButton2Click() {
    reject();
}

void TLoadDirForm::done(int result) {
    // Closed while waiting: nothing more comes of that "確定".
    if (waiting())
        endWait();
    QDialog::done(result);
}

void TLoadDirForm::showModal(const QString& folder) {
    // Made larger last time, it opens at its designed size again.
    resize(minimumSize());
    Splitter1->setSizes(m_designedSplit);
    // Read afresh at every opening: folders and files may have come or gone.
    DirTree1->refresh();
    DirTree1->selectPath(folder);
    Modal::centre(*this);
    m_platform.modal.run(*this);
}
