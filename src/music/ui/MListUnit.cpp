// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/ui/MListUnit.h"

#include "core/FileName.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "core/Trimming.h"
#include "music/FolderImport.h"
#include "music/FolderListing.h"
#include "music/PlaylistFile.h"
#include "music/ui/DirTree.h"
#include "music/ui/LoadDirUnit.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/ModalLoop.h"
#include "platform/UserFolders.h"
#include "widgets/FocusMark.h"
#include "widgets/Fonts.h"
#include "widgets/ImgBtn.h"
#include "widgets/ItemDelegate.h"
#include "widgets/Modal.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

namespace {
// Where an item keeps its path, which its text shows as readable as it can.
constexpr int kPathRole = Qt::UserRole + 1;

// The window's pictures; each is followed by its greyed copy.
enum Picture { Save = 0, Load = 2, Leave = 4, Cross = 6, Eraser = 8, Plus = 12, Minus = 14 };

// Builds 16 image names, zero-padded to two digits, so index 3 gives "mlist/03". Slots 10 and 11
// are then overwritten with the cross and its greyed copy, so the images at 10 and 11 repeat those
// at 6 and 7.
QStringList pictures() {
    QStringList paths;
    for (int i = 0; i < 16; ++i)
        paths << QStringLiteral("mlist/%1").arg(i, 2, 10, QLatin1Char('0'));
    // Two red crosses, as the list has always held.
    paths[10] = paths[Cross];
    paths[11] = paths[Cross + 1];
    return paths;
}
} // namespace

// ImageList1 is built from pictures() at 16 by 16 pixels. m_loadDir is made a child of this
// window, so Qt deletes it along with the window.
TMListForm::TMListForm(const Platform& platform, QWidget* parent)
    : QDialog(parent), OpenDialog1(platform.dialogs, Names::playlistAddFilter, OpenFileNames::Any),
      ImageList1(QSize(16, 16), pictures()), m_platform(platform),
      m_loadDir(new TLoadDirForm(platform, this)) {
    setWindowTitle(Texts::playlistTitle());
    // A fixed-size dialog whose title bar offers only the close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The window's font first, so that every control takes it.
    setFont(Fonts::face(QStringLiteral("MS Sans Serif"), 11));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xfb, 0xfb, 0xfb));
    setPalette(p);
    // setUpControls and wireEvents use the widgets that setupUi creates, so they must run after
    // it.
    setupUi(this);
    setUpControls();
    wireEvents();
}

TMListForm::~TMListForm() = default;

void TMListForm::setUpControls() {
    QPalette p = ListBox1->palette();
    p.setColor(QPalette::Base, QColor(0xe5, 0xf4, 0xff));
    p.setColor(QPalette::Text, QColor(0x80, 0x00, 0x80));
    ListBox1->setPalette(p);
    // Items 13 pixels high; every row alike, so a long list is laid out at
    // once.
    ListBox1->setItemDelegate(new ItemDelegate(13, {}, ListBox1));
    FocusMark::markEmptyView(*ListBox1);

    // Each Picture value is the index of a button's normal image; its greyed copy sits at the next
    // index.
    const std::tuple<ImgBtn*, QString, Picture> buttons[] = {{LoadBtn, Texts::loadFolder(), Load},
                                                             {ClearBtn, Texts::clearList(), Eraser},
                                                             {SaveBtn, Texts::saveAndLeave(), Save},
                                                             {ImgBtn1, Texts::leave(), Leave}};
    for (const auto& [button, caption, picture] : buttons) {
        button->setFace(QColor(0xf4, 0xf4, 0xfb));
        button->setText(caption);
        button->setImages(&ImageList1);
        button->setImageIndex(picture);
    }

    N1->setText(Texts::add());
    N1->setIcon(ImageList1.icon(Plus));
    N2->setText(Texts::remove());
    N2->setIcon(ImageList1.icon(Minus));
    // The menu is a child of this window. It shows N1 and N2 wherever contextMenuEvent pops it up.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({N1, N2});
}

void TMListForm::wireEvents() {
    Dialogs& dialogs = m_platform.dialogs;
    using ErrorReport::guarded;
    // Each handler is passed to ErrorReport::guarded along with the window's dialogs.
    connect(N1, &QAction::triggered, this, guarded(dialogs, this, &TMListForm::N1Click));
    connect(N2, &QAction::triggered, this, guarded(dialogs, this, &TMListForm::N2Click));
    connect(ClearBtn, &QPushButton::clicked, this,
            guarded(dialogs, this, &TMListForm::ClearBtnClick));
    connect(LoadBtn, &QPushButton::clicked, this,
            guarded(dialogs, this, &TMListForm::LoadBtnClick));
    connect(SaveBtn, &QPushButton::clicked, this,
            guarded(dialogs, this, &TMListForm::SaveBtnClick));
    connect(ImgBtn1, &QPushButton::clicked, this,
            guarded(dialogs, this, &TMListForm::ImgBtn1Click));
    // filesChosen is emitted just before the import window accepts, so the files are appended
    // while that window is still closing.
    connect(m_loadDir, &TLoadDirForm::filesChosen, this, &TMListForm::addEntries);
}

void TMListForm::contextMenuEvent(QContextMenuEvent* event) {
    // Anywhere in the window, the list included.
    PopupMenu1->popup(event->globalPos());
}

void TMListForm::N1Click() {
    // Cleared first so that no earlier choice is handed to the dialog.
    OpenDialog1.FileName.clear();
    if (!OpenDialog1.Execute())
        return;
    const QString chosen = OpenDialog1.FileName;
    if (isBlank(chosen))
        return;
    // Cleared again so that the next opening starts empty, whatever follows.
    OpenDialog1.FileName.clear();
    // A name the playlist cannot hold gets the same notice a folder import gives for refused
    // files.
    if (!PlaylistFile::canHold(chosen)) {
        m_platform.dialogs.notice(FolderImport::notice({chosen}, {}));
        return;
    }
    // The dialog hands back a name whose bytes are not in the locale's
    // encoding with U+FFFD in their place: that names no file.
    if (chosen.contains(QChar::ReplacementCharacter) &&
        FolderListing::existingFiles({chosen}).isEmpty()) {
        // The folder to name in the notice. "/a/b.mp3" has slash 2 and gives "/a". "/b.mp3" has
        // slash 0 and gives "/", and a name with no slash (-1) also gives "/".
        const qsizetype slash = chosen.lastIndexOf(u'/');
        m_platform.dialogs.notice(Texts::nameNotKept().arg(
            FolderImport::shown(slash > 0 ? chosen.left(slash) : QStringLiteral("/"))));
        return;
    }
    addEntries({chosen});
}

// Removes at most one item, the first in selectedItems(). takeItem detaches the item from the
// list, so it has to be deleted here.
void TMListForm::N2Click() {
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    if (selected.isEmpty())
        return;
    delete ListBox1->takeItem(ListBox1->row(selected.first()));
}

void TMListForm::ClearBtnClick() {
    ListBox1->clear();
}

// showModal blocks until the import window closes. An empty selected path keeps the previous start
// folder.
void TMListForm::LoadBtnClick() {
    if (m_importFolder.isEmpty())
        m_importFolder = UserFolders::music();
    m_loadDir->showModal(m_importFolder);
    if (const QString left = m_loadDir->DirTree1->selectedPath(); !left.isEmpty())
        m_importFolder = left;
}

void TMListForm::SaveBtnClick() {
    // A failed write throws before the window closes; the list stays as it is.
    PlaylistFile::write(m_platform.appDir.file(Names::playlistFile), items());
    accept();
}

void TMListForm::ImgBtn1Click() {
    reject();
}

// An item without a path stored under kPathRole contributes its shown text instead.
QStringList TMListForm::items() const {
    QStringList out;
    out.reserve(ListBox1->count());
    for (int i = 0; i < ListBox1->count(); ++i) {
        const QListWidgetItem* item = ListBox1->item(i);
        const QVariant path = item->data(kPathRole);
        out << (path.isValid() ? path.toString() : item->text());
    }
    return out;
}

void TMListForm::addEntries(const QStringList& paths) {
    for (const QString& path : paths) {
        // The text is only for display; the full path goes under kPathRole, so items() returns it
        // unchanged.
        auto* item = new QListWidgetItem(FileName::shown(path));
        item->setData(kPathRole, path);
        ListBox1->addItem(item);
    }
}

// Blocks until the window closes.
void TMListForm::edit(const QStringList& entries) {
    // Every opening shows the file as it is now; what was left unsaved is gone.
    ListBox1->clear();
    addEntries(entries);
    Modal::centre(*this);
    m_platform.modal.run(*this);
}

// Writes only while the window is shown and the list differs from the file. For example, with the
// window open, a file holding [a, b] and a list of [a], it writes [a] and returns the
// saved-playlist message naming the path. In every other case it returns an empty string and
// writes nothing.
QString TMListForm::savePending() {
    const QString path = m_platform.appDir.file(Names::playlistFile);
    const QStringList list = items();
    if (!isVisible() || PlaylistFile::read(path).entries == list)
        return {};
    PlaylistFile::write(path, list);
    return Texts::savedPlaylist().arg(path);
}
