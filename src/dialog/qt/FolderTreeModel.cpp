/*
 * Presents the folder tree as a one-column Qt model and fills it from background scans. Roots are
 * added on the GUI thread and entered in pending_ with a job id; a worker thread scans each root
 * into a detached node and queues Attach back to the GUI thread, which moves the children in,
 * drops the pending entry and emits scansFinished once none remain. Pending roots can't be
 * checked. Each index carries its FolderNode as internal pointer, so row numbers come from
 * searching the sibling list. cancel_ and listed_ are shared with the workers, and the destructor
 * cancels and joins them.
 */
#include "dialog/qt/FolderTreeModel.h"

#include "dialog/FolderScan.h"
#include "toolkit/QtConversions.h"
#include "util/xStrings.h"

#include <QApplication>
#include <algorithm>

namespace vm {
namespace {

// Unchecked and any unlisted value map to Qt::Unchecked.
Qt::CheckState ToQt(CheckState state)
{
    switch (state) {
    case CheckState::Checked: return Qt::Checked;
    case CheckState::Mixed: return Qt::PartiallyChecked;
    case CheckState::Unchecked: break;
    }
    return Qt::Unchecked;
}

CheckState FromQt(Qt::CheckState state)
{
    switch (state) {
    case Qt::Checked: return CheckState::Checked;
    case Qt::PartiallyChecked: return CheckState::Mixed;
    case Qt::Unchecked: break;
    }
    return CheckState::Unchecked;
}

// A root's siblings are the tree's roots; any other node's are its parent's children.
const std::vector<std::unique_ptr<FolderNode>>& Siblings(const FolderTree& tree, const FolderNode* node)
{
    return node->parent ? node->parent->children : tree.Roots();
}

// Linear in the sibling count; a node absent from the list yields the list's size.
int RowOf(const FolderTree& tree, const FolderNode* node)
{
    const auto& siblings = Siblings(tree, node);
    const auto at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& n) { return n.get() == node; });
    return int(at - siblings.begin());
}

bool HasSelectedAncestor(const FolderNode* node, const std::vector<FolderNode*>& selected)
{
    // The walk starts at the parent, so a node is never its own selected ancestor.
    for (const FolderNode* up = node->parent; up; up = up->parent)
        if (std::find(selected.begin(), selected.end(), up) != selected.end())
            return true;
    return false;
}

} // namespace

FolderTreeModel::FolderTreeModel(PictureTest isPicture, QObject* parent)
    : QAbstractItemModel(parent), tree_(std::move(isPicture))
{
}

FolderTreeModel::~FolderTreeModel()
{
    // Set before joining so a scan handed &cancel_ can stop early; the destructor then waits for
    // every worker started.
    cancel_ = true;
    for (std::thread& worker : workers_)
        worker.join();
}

void FolderTreeModel::StartScan(std::vector<Job> jobs, std::shared_ptr<const std::set<std::string>> stored)
{
    // Copied on the GUI thread so the worker never reads tree_.
    PictureTest isPicture = tree_.IsPicture();
    // Each call starts a new thread, kept in workers_ until WaitForScans or the destructor joins
    // it.
    workers_.emplace_back([this, jobs = std::move(jobs), stored, isPicture] {
        ScanOptions options;
        options.isPicture = isPicture;
        options.storedPaths = stored.get();
        options.cancel = &cancel_;
        // Runs on the worker thread; the size argument is ignored and the shared listed_ grows by
        // 64 per call across all workers, e.g. the third call reports 192.
        options.progress = [this](size_t) {
            const qulonglong total = listed_.fetch_add(64) + 64;
            // Queued to this object so scanProgress is emitted on the GUI thread.
            QMetaObject::invokeMethod(this, [this, total] { emit scanProgress(total); }, Qt::QueuedConnection);
        };
        for (const Job& job : jobs) {
            auto scanned = std::make_shared<FolderNode>();
            scanned->rec.Path = job.path;
            ScanSubtree(*scanned, options);
            // Scans from the store keep each root's stored check state; a root added by hand takes
            // the scanned state in Attach.
            const bool fromStore = stored != nullptr;
            // scanned is shared so it lives until the queued Attach runs on the GUI thread.
            QMetaObject::invokeMethod(
                this, [this, id = job.id, scanned, fromStore] { Attach(id, scanned, fromStore); },
                Qt::QueuedConnection);
        }
    });
}

void FolderTreeModel::AddRoot(const std::string& folder)
{
    // The new root goes last, so its row is the current root count.
    const int row = int(tree_.Roots().size());
    beginInsertRows({}, row, row);
    FolderNode& root = tree_.AddRootNode(WithTrailingBackslash(folder), CheckState::Unchecked);
    endInsertRows();
    const uint64_t id = nextJob_++;
    // Marked pending before the scan starts, so it can't be checked and Attach can find it by id.
    pending_[&root] = id;
    emit scanStarted(true);
    StartScan({{id, root.rec.Path}}, nullptr);
}

void FolderTreeModel::LoadVST(const SettingsStore& store)
{
    // Clear emits scansFinished before the new roots are read.
    Clear();
    // Reading the roots alone is quick: their subtrees come from the scan.
    std::vector<Job> jobs;
    beginResetModel();
    for (const StoredRoot& stored : StoredPhotoRoots(store)) {
        FolderNode& root = tree_.AddRootNode(stored.path, stored.checked ? CheckState::Checked : CheckState::Unchecked);
        // The same id goes into pending_ and the job, then nextJob_ advances; with two stored
        // roots and nextJob_ at 5, they get 5 and 6.
        pending_[&root] = nextJob_;
        jobs.push_back({nextJob_++, stored.path});
    }
    endResetModel();
    // With no stored roots there is nothing to scan, and the scansFinished from Clear stands.
    if (jobs.empty())
        return;
    emit scanStarted(false);
    StartScan(std::move(jobs), std::make_shared<const std::set<std::string>>(StoredPhotoPaths(store)));
}

void FolderTreeModel::Attach(uint64_t id, std::shared_ptr<FolderNode> scanned, bool stored)
{
    // pending_ is keyed by node, so the id is found by a linear search.
    const auto it = std::find_if(pending_.begin(), pending_.end(), [&](const auto& p) { return p.second == id; });
    if (it == pending_.end())
        return Finished(id); // removed or cleared while it was read
    FolderNode* root = const_cast<FolderNode*>(it->first);
    const QModelIndex rootIndex = IndexOf(root);
    // beginInsertRows needs a non-empty range, so an empty scan inserts no rows.
    if (!scanned->children.empty()) {
        beginInsertRows(rootIndex, 0, int(scanned->children.size()) - 1);
        for (auto& child : scanned->children)
            root->AddChildNode(std::move(child));
        endInsertRows();
    }
    if (!stored)
        root->state = scanned->state;
    pending_.erase(it);
    // Only the root's own row is reported, for its check state and its new children.
    emit dataChanged(rootIndex, rootIndex);
    Finished(id);
}

void FolderTreeModel::Finished(uint64_t)
{
    // Only the last pending job resets listed_ and announces the end, so progress totals run
    // across all jobs of a batch.
    if (pending_.empty()) {
        listed_ = 0;
        emit scansFinished();
    }
}

void FolderTreeModel::WaitForScans()
{
    if (!Scanning())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor); // OK waits for a scan still running
    // Blocks the GUI thread until every worker is done; their Attach calls are still queued at
    // this point.
    for (std::thread& worker : workers_)
        worker.join();
    QApplication::restoreOverrideCursor();
    workers_.clear();
    // Delivers the queued Attach and progress calls now, so the tree is complete before the caller
    // goes on.
    QApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void FolderTreeModel::SaveVST(SettingsStore& store)
{
    // Waiting first means no root is saved without its scanned subtree.
    WaitForScans();
    tree_.SaveVST(store);
}

void FolderTreeModel::RemoveNodes(const QModelIndexList& selected)
{
    std::vector<FolderNode*> nodes;
    for (const QModelIndex& index : selected)
        if (FolderNode* node = NodeOf(index))
            nodes.push_back(node);
    // Keeps only the topmost selected nodes, so each subtree is removed once, through its highest
    // selected node.
    std::erase_if(nodes, [&](FolderNode* node) { return HasSelectedAncestor(node, nodes); });
    for (FolderNode* node : nodes) {
        // The index is recomputed for each node because earlier removals shift rows.
        const QModelIndex index = IndexOf(node);
        beginRemoveRows(index.parent(), index.row(), index.row());
        // A removed pending root's later Attach finds no entry and only calls Finished.
        pending_.erase(node);
        tree_.Remove(*node);
        endRemoveRows();
    }
    // Removing the last pending roots ends the scanning state even while their workers still run.
    if (pending_.empty())
        emit scansFinished();
}

void FolderTreeModel::Clear()
{
    beginResetModel();
    tree_.Clear();
    pending_.clear();
    endResetModel();
    emit scansFinished();
}

FolderNode* FolderTreeModel::NodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<FolderNode*>(index.internalPointer()) : nullptr;
}

QModelIndex FolderTreeModel::IndexOf(const FolderNode* node) const
{
    // A null node, the parent of a root, gives the invalid index that stands for the top level.
    return node ? createIndex(RowOf(tree_, node), 0, const_cast<FolderNode*>(node)) : QModelIndex();
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const FolderNode* up = NodeOf(parent);
    const auto& rows = up ? up->children : tree_.Roots();
    // Only column 0 exists; a row outside the sibling list gives an invalid index.
    if (column != 0 || row < 0 || row >= int(rows.size()))
        return {};
    return createIndex(row, 0, rows[size_t(row)].get());
}

QModelIndex FolderTreeModel::parent(const QModelIndex& child) const
{
    const FolderNode* node = NodeOf(child);
    return node ? IndexOf(node->parent) : QModelIndex();
}

int FolderTreeModel::rowCount(const QModelIndex& parent) const
{
    const FolderNode* node = NodeOf(parent);
    return int(node ? node->children.size() : tree_.Roots().size());
}

int FolderTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const
{
    const FolderNode* node = NodeOf(index);
    if (!node)
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return Q(role == Qt::DisplayRole ? node->rec.Caption : node->rec.Path);
    if (role == Qt::CheckStateRole)
        return ToQt(node->state);
    return {};
}

Qt::ItemFlags FolderTreeModel::flags(const QModelIndex& index) const
{
    const FolderNode* node = NodeOf(index);
    if (!node)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Pending roots get no check box until their scan is attached.
    if (!pending_.count(node))
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool FolderTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    FolderNode* node = NodeOf(index);
    if (!node || role != Qt::CheckStateRole || pending_.count(node))
        return false;
    // After the tree applies the new state, every descendant is reported changed so views redraw
    // any check state the tree updated below this node.
    tree_.VSTChecked(*node, FromQt(Qt::CheckState(value.toInt())));
    emit dataChanged(index, index, {Qt::CheckStateRole});
    EmitSubtreeChanged(index);
    return true;
}

void FolderTreeModel::EmitSubtreeChanged(const QModelIndex& parent)
{
    // Recurses depth-first with one dataChanged per sibling range; a node without children ends
    // the recursion.
    const int rows = rowCount(parent);
    if (rows == 0)
        return;
    emit dataChanged(index(0, 0, parent), index(rows - 1, 0, parent), {Qt::CheckStateRole});
    for (int row = 0; row < rows; ++row)
        EmitSubtreeChanged(index(row, 0, parent));
}

} // namespace vm
