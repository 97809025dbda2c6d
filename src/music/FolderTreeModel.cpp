// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/FolderTreeModel.h"

#include "core/FileName.h"

// A folder in the tree. The invisible root holds the drives, and every other node holds one
// subfolder. Each node is owned by its parent's children, so replacing m_root frees them all.
struct FolderTreeModel::Node {
    enum class State { Unread, Reading, Read };
    enum class Subfolders { Unknown, Some, None };

    // For a drive, this is the full path, as reload() sets it.
    QString name;
    QString path;
    Kind kind = Kind::Folder;
    Node* parent = nullptr;
    // The node's position among its parent's children. insertChild renumbers the ones after it, so
    // row always equals that position, as indexOf needs for createIndex.
    int row = 0;
    std::vector<std::unique_ptr<Node>> children;
    // Unread until a read begins, Reading while its subfolders are listed, and Read after that;
    // only an Unread node may start a read.
    State state = State::Unread;
    // What probe found before the node was read; hasChildren uses it to hide the expander.
    Subfolders subfolders = Subfolders::Unknown;

    // Children stay in name order, so a name is found by halves.
    std::vector<std::unique_ptr<Node>>::iterator place(const QString& childName) {
        return std::lower_bound(children.begin(), children.end(), childName,
                                [](const std::unique_ptr<Node>& c, const QString& n) {
                                    return FolderListing::nameLess(c->name, n);
                                });
    }
    Node* child(const QString& childName) {
        const auto at = place(childName);
        // nameLess folds case, so lower_bound may land on "Music" when seeking "music"; only an
        // exact match counts.
        return at != children.end() && (*at)->name == childName ? at->get() : nullptr;
    }
    QString childPath(const QString& childName) const {
        // The root drive "/" gives "/usr" rather than "//usr"; "/media/usb" gives
        // "/media/usb/music".
        return path.size() == 1 ? path + childName : path + u'/' + childName;
    }
};

namespace {
FolderTreeModel::Kind kindOf(Drives::Kind kind) {
    switch (kind) {
    case Drives::Kind::Root:
        return FolderTreeModel::Kind::Root;
    case Drives::Kind::Removable:
        return FolderTreeModel::Kind::Removable;
    case Drives::Kind::Network:
        return FolderTreeModel::Kind::Network;
    case Drives::Kind::Optical:
        return FolderTreeModel::Kind::Optical;
    }
    // This is reached only for a value outside the four enumerators.
    return FolderTreeModel::Kind::Folder;
}

// `path` lies in the drive at `top`: is it or is below it.
bool isWithin(const QString& path, const QString& top) {
    // The root drive "/" holds every path.
    if (top.size() == 1)
        return true;
    // "/media/usb2" is not within "/media/usb", because the character after the top is "2" and not
    // a slash.
    return path == top || (path.startsWith(top) && path.at(top.size()) == u'/');
}
} // namespace

FolderTreeModel::FolderTreeModel(QObject* parent)
    : FolderTreeModel(std::make_shared<FolderListing::Source>(), &Drives::list, nullptr, parent) {}

FolderTreeModel::FolderTreeModel(std::shared_ptr<const FolderListing::Source> source,
                                 DriveSource drives, std::shared_ptr<WorkCount> work,
                                 QObject* parent)
    : QAbstractItemModel(parent), m_source(std::move(source)), m_drives(std::move(drives)),
      m_root(std::make_unique<Node>()), m_background(this, std::move(work)) {
    // The drives are in place from construction, before any view asks.
    reload();
}

FolderTreeModel::~FolderTreeModel() = default;

void FolderTreeModel::reload() {
    beginResetModel();
    // Bumping the generation makes every pending read, probe and locate callback return without
    // effect. Their share of m_pending is cleared here, because they return before decrementing
    // it.
    ++m_generation;
    m_pending = 0;
    m_locating = false;
    m_locateWanted = false;
    m_root = std::make_unique<Node>();
    // The root's children come from the drive list rather than a read, so the root is Read and
    // never fetched.
    m_root->state = Node::State::Read;
    for (const Drives::Drive& drive : m_drives()) {
        auto node = std::make_unique<Node>();
        // A drive shows its full path as its name, and that path is the prefix that every node
        // below it extends.
        node->name = drive.path;
        node->path = drive.path;
        node->kind = kindOf(drive.kind);
        node->parent = m_root.get();
        node->row = int(m_root->children.size());
        m_root->children.push_back(std::move(node));
    }
    endResetModel();
}

FolderTreeModel::Node* FolderTreeModel::nodeOf(const QModelIndex& index) const {
    // An invalid index stands for the invisible root, the usual top of a Qt model.
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : m_root.get();
}

QModelIndex FolderTreeModel::indexOf(const Node* node) const {
    if (!node || node == m_root.get())
        return {};
    return createIndex(node->row, 0, const_cast<Node*>(node));
}

QString FolderTreeModel::path(const QModelIndex& index) const {
    return index.isValid() ? nodeOf(index)->path : QString();
}

FolderTreeModel::Node* FolderTreeModel::driveOf(const QString& path) const {
    // The drive that holds the path most closely.
    Node* drive = nullptr;
    for (const auto& d : m_root->children)
        if (isWithin(path, d->path) && (!drive || d->path.size() > drive->path.size()))
            drive = d.get();
    return drive;
}

QModelIndex FolderTreeModel::indexOf(const QString& path) const {
    Node* node = driveOf(path);
    if (!node)
        return {};
    // Drive "/media/usb" with path "/media/usb/a/b" gives ["a", "b"]; under "/", the path
    // "/usr/lib" gives ["usr", "lib"].
    const QStringList names = path.mid(node->path.size()).split(u'/', Qt::SkipEmptyParts);
    for (const QString& name : names) {
        node = node->child(name);
        // Only folders already in the tree are found; this never reads the disk.
        if (!node)
            return {};
    }
    return indexOf(node);
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const Node* p = nodeOf(parent);
    if (column != 0 || row < 0 || size_t(row) >= p->children.size())
        return {};
    return createIndex(row, 0, p->children[size_t(row)].get());
}

QModelIndex FolderTreeModel::parent(const QModelIndex& child) const {
    return child.isValid() ? indexOf(nodeOf(child)->parent) : QModelIndex();
}

int FolderTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0)
        return 0;
    return int(nodeOf(parent)->children.size());
}

int FolderTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

bool FolderTreeModel::hasChildren(const QModelIndex& parent) const {
    const Node* node = nodeOf(parent);
    // A read folder knows its children; before that, an Unknown result still shows an expander.
    if (node->state == Node::State::Read)
        return !node->children.empty();
    // Until it is read a folder may have subfolders, unless a look found none.
    return node->subfolders != Node::Subfolders::None;
}

bool FolderTreeModel::canFetchMore(const QModelIndex& parent) const {
    // A node that is Reading or Read returns false, so the view asks for one read only.
    return nodeOf(parent)->state == Node::State::Unread;
}

void FolderTreeModel::fetchMore(const QModelIndex& parent) {
    read(nodeOf(parent));
}

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Node* node = nodeOf(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return FileName::shown(node->name);
    case PathRole:
        return node->path;
    case KindRole:
        return QVariant::fromValue(node->kind);
    default:
        return {};
    }
}

Qt::ItemFlags FolderTreeModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void FolderTreeModel::read(Node* node) {
    // This guard makes a node read only once, whether fetchMore or stepLocate asks for it.
    if (node->state != Node::State::Unread)
        return;
    node->state = Node::State::Reading;
    // m_pending counts the work that has started and not yet been answered.
    ++m_pending;
    const quint64 generation = m_generation;
    // Nodes live until the next reload, which the generation check catches.
    m_background.run<QStringList>(
        [source = m_source, path = node->path] { return source->subfolders(path); },
        [this, node, generation](QStringList names) {
            // A node from before a reload may have been freed, so its answer is dropped.
            if (generation != m_generation)
                return;
            --m_pending;
            node->state = Node::State::Read;
            // In the usual case all names, already sorted by subfolders(), go in as one block of
            // rows.
            if (node->children.empty() && !names.isEmpty()) {
                beginInsertRows(indexOf(node), 0, int(names.size()) - 1);
                for (const QString& name : std::as_const(names))
                    node->children.push_back(newChild(node, name, int(node->children.size())));
                endInsertRows();
            } else {
                // Folders added on the way to a located one are there already.
                for (const QString& name : std::as_const(names))
                    if (!node->child(name))
                        insertChild(node, name);
            }
            node->subfolders =
                node->children.empty() ? Node::Subfolders::None : Node::Subfolders::Some;
            if (node->children.empty()) {
                // The view drops the node's expander.
                Q_EMIT layoutAboutToBeChanged();
                Q_EMIT layoutChanged();
            }
            Q_EMIT folderRead(indexOf(node));
            // Children are probed as soon as they appear, so the expanders of empty folders go
            // away before the user opens them.
            probe(node);
            if (m_locating)
                stepLocate();
        });
}

void FolderTreeModel::probe(Node* node) {
    QStringList names;
    QStringList paths;
    for (const auto& c : node->children) {
        // Only unread children are probed, because a read child already knows its children.
        if (c->state == Node::State::Unread) {
            names << c->name;
            paths << c->path;
        }
    }
    if (names.isEmpty())
        return;
    ++m_pending;
    const quint64 generation = m_generation;
    // One background call asks about each child in turn and returns one bool per path, in the same
    // order as names.
    m_background.run<QList<bool>>(
        [source = m_source, paths] {
            QList<bool> found;
            for (const QString& p : paths)
                found << source->hasSubfolders(p);
            return found;
        },
        [this, node, names, generation](QList<bool> found) {
            if (generation != m_generation)
                return;
            --m_pending;
            bool changed = false;
            for (qsizetype i = 0; i < names.size(); ++i) {
                // Children are looked up by name, not by position, because insertChild may have
                // shifted rows while the probe ran.
                Node* c = node->child(names[i]);
                // A child that started reading in the meantime has a fuller answer coming, and a
                // missing child is skipped.
                if (!c || c->state != Node::State::Unread)
                    continue;
                c->subfolders = found[i] ? Node::Subfolders::Some : Node::Subfolders::None;
                // Only a None changes what the view shows; Some matches the Unknown it already
                // showed.
                changed = changed || !found[i];
            }
            if (changed) {
                Q_EMIT layoutAboutToBeChanged();
                Q_EMIT layoutChanged();
            }
        });
}

std::unique_ptr<FolderTreeModel::Node> FolderTreeModel::newChild(Node* node, const QString& name,
                                                                 int row) {
    auto child = std::make_unique<Node>();
    child->name = name;
    child->path = node->childPath(name);
    child->parent = node;
    child->row = row;
    return child;
}

FolderTreeModel::Node* FolderTreeModel::insertChild(Node* node, const QString& name) {
    const auto at = node->place(name);
    const int row = int(at - node->children.begin());
    auto child = newChild(node, name, row);
    Node* added = child.get();
    beginInsertRows(indexOf(node), row, row);
    node->children.insert(at, std::move(child));
    // Inserting "b" among [a, c] gives b row 1 and renumbers c to 2, so every row still matches
    // its position.
    for (size_t i = size_t(row); i < node->children.size(); ++i)
        node->children[i]->row = int(i);
    endInsertRows();
    // The parent now has a child, so its subfolders status becomes Some.
    node->subfolders = Node::Subfolders::Some;
    return added;
}

void FolderTreeModel::locate(const QString& path) {
    // Each locate takes a new job number, so an earlier search whose answer comes late is dropped.
    const quint64 job = ++m_locateJob;
    const quint64 generation = m_generation;
    // This stops a locate already under way, so reads it started do not carry on toward the old
    // target.
    m_locating = false;
    m_locateWanted = true;
    ++m_pending;
    m_background.run<QString>(
        [source = m_source, path] { return source->nearestExistingFolder(path); },
        [this, job, generation](QString folder) {
            if (generation != m_generation)
                return;
            // The count is decremented before the job check, because each answer within the
            // generation ends its own pending count.
            --m_pending;
            if (job != m_locateJob)
                return;
            m_target = folder;
            m_locating = true;
            stepLocate();
        });
}

void FolderTreeModel::stepLocate() {
    Node* node = driveOf(m_target);
    // A target inside no drive, such as when the drive list lacks "/", ends the search without
    // located().
    if (!node) {
        m_locating = false;
        m_locateWanted = false;
        return;
    }
    const QStringList names = m_target.mid(node->path.size()).split(u'/', Qt::SkipEmptyParts);
    for (const QString& name : names) {
        // Each folder on the way must be read first. read() returns at once if a read is already
        // under way, and that read's answer calls stepLocate again through m_locating.
        if (node->state != Node::State::Read) {
            // Goes on when this folder has been read.
            read(node);
            return;
        }
        Node* next = node->child(name);
        // A folder that was not listed, such as a hidden one, is added so that the path can still
        // be reached.
        node = next ? next : insertChild(node, name);
    }
    m_locating = false;
    m_locateWanted = false;
    // The located folder's own subfolders may still be unread.
    Q_EMIT located(indexOf(node));
}
