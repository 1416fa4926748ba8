#pragma once
// The photo folder tree as a Qt item model over the plain FolderTree, with
// the disk scans on worker threads: a root appears at once with its stored or
// found check, and its subfolders arrive when its scan is done. Its check box
// can't be clicked until then.
//
// Threads: every method runs on the GUI thread. Workers scan into nodes of
// their own and hand them over through queued calls; they never touch the
// tree. The destructor stops and joins them.
#include "dialog/FolderTree.h"

#include <QAbstractItemModel>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <unordered_map>
#include <vector>

namespace vm {

class FolderTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit FolderTreeModel(PictureTest isPicture, QObject* parent = nullptr);
    ~FolderTreeModel() override;

    const FolderTree& Tree() const { return tree_; }

    // A root folder the user added; scanned in the background (AddChild).
    void AddRoot(const std::string& folder);
    // LoadVST: the stored roots at once, their subtrees in the background.
    void LoadVST(const SettingsStore& store);
    // Waits for running scans, then writes the whole tree.
    void SaveVST(SettingsStore& store);

    void RemoveNodes(const QModelIndexList& selected);
    void Clear();

    bool Scanning() const { return !pending_.empty(); }
    // Blocks until every scan has been handed over (used before saving).
    void WaitForScans();

    FolderNode* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(const FolderNode* node) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // Folders listed so far by the running scans (GUI thread, queued).
    void scanProgress(qulonglong listed);
    void scanStarted(bool added);
    void scansFinished();

private:
    struct Job {
        uint64_t id;
        std::string path;
    };
    void StartScan(std::vector<Job> jobs, std::shared_ptr<const std::set<std::string>> stored);
    void Attach(uint64_t id, std::shared_ptr<FolderNode> scanned, bool stored);
    void EmitSubtreeChanged(const QModelIndex& parent);
    void Finished(uint64_t id);

    FolderTree tree_;
    std::unordered_map<const FolderNode*, uint64_t> pending_; // roots still scanning
    uint64_t nextJob_ = 1;
    std::vector<std::thread> workers_;
    std::atomic<bool> cancel_{false};
    std::atomic<uint64_t> listed_{0};
};

} // namespace vm
