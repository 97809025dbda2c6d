// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/ui/LoadDirUnit.h"

#include "core/Texts.h"
#include "core/Trimming.h"
#include "music/FolderListing.h"
#include "music/ui/MListUnit.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/ModalLoop.h"
#include "widgets/Fonts.h"
#include "widgets/Modal.h"

#include <QPainter>

namespace {
const QColor kFace(0xe7, 0xe7, 0xe7);
const QColor kBorder(0x7f, 0x7f, 0x7f);
} // namespace

TLoadDirForm::TLoadDirForm(const Platform& platform, TMListForm& editor, QWidget* parent)
    : QDialog(parent), m_platform(platform), m_editor(editor) {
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
    SkinForm1->setCaption(Texts::LoadDirCaption);

    FileList1->setMask(Texts::MusicFileMask);
    DirTree1->setFileList(FileList1);
    SkinButton1->setText(Texts::LoadDirOk);
    SkinButton2->setText(Texts::LoadDirCancel);
    Dialogs& dialogs = m_platform.dialogs;
    using ErrorReport::guarded;
    connect(SkinButton1, &QPushButton::clicked, this,
            guarded(dialogs, this, &TLoadDirForm::SkinButton1Click));
    connect(SkinButton2, &QPushButton::clicked, this,
            guarded(dialogs, this, &TLoadDirForm::SkinButton2Click));
}

void TLoadDirForm::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(kBorder);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TLoadDirForm::SkinButton1Click() {
    const QStringList names = FileList1->entries();
    if (std::all_of(names.cbegin(), names.cend(), [](const QString& n) { return isBlank(n); })) {
        m_platform.dialogs.notice(Texts::NoMusicInFolder);
        return;
    }
    m_editor.ListBox1->addItems(FolderListing::joinPaths(DirTree1->selectedPath(), names));
    accept();
}

void TLoadDirForm::SkinButton2Click() {
    reject();
}

void TLoadDirForm::showModal() {
    Modal::centre(*this);
    m_platform.modal.run(*this);
}
