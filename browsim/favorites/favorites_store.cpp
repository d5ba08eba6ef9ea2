// The favourites' rows and trees.
#include "browsim/favorites/favorites_store.h"

#include "browsim/core/database_calls.h"
#include "browsim/core/record_fields.h"

namespace browsim::favorites {
namespace {

// Wraps an ID as a 4-byte integer variant, for the "?" parameters of the queries below.
ado::Variant Id(int id) {
  return ado::Variant::I4(static_cast<int32_t>(id));
}

// Reads the current record's ID, Name, URL and Root, in FavoriteRow's member order.
FavoriteRow ReadRow(const RecordsetPtr& rs) {
  return {FieldInt(rs, "ID"), FieldText(rs, "Name"), FieldText(rs, "URL"), FieldInt(rs, "Root")};
}

// The item's data is the folder's row ID. It shows a closed folder picture, and an open one when
// selected.
TreeItem FolderItem(const FavoriteRow& folder) {
  return {folder.name, folder.id, kFolderImage, kOpenFolderImage, {}};
}

// A link shows the same picture whether selected or not. Its data is a row ID in OrganizeTree and
// an index into urls in PaneTree.
TreeItem LinkItem(std::string text, int data) {
  return {std::move(text), data, kLinkImage, kLinkImage, {}};
}

}  // namespace

// ItemScore=0 keeps the paper's expected rows out, and "ID Desc" puts the newest row first. A
// refused read is reported and gives an empty list, so callers see it the same as an empty folder.
std::vector<FavoriteRow> FavoritesStore::List(int root) {
  std::vector<FavoriteRow> rows;
  RecordsetPtr rs;
  if (!OpenRecordsetOrShowError(
          host_.Database(), rs,
          "Select * From Favourite where Root=? And ItemScore=0 order by ID Desc", {Id(root)})) {
    host_.ReportFailure("网络数据库无法读取收藏夹: " + host_.Database().Failure("").message);
    return rows;
  }
  for (; !rs->IsEOF(); rs->MoveNext()) rows.push_back(ReadRow(rs));
  return rows;
}

// Folders are the rows whose Root is -1.
std::vector<FavoriteRow> FavoritesStore::Folders() {
  return List(kFolderRoot);
}

std::vector<FavoriteRow> FavoritesStore::Links(int root) {
  return List(root);
}

// Unlike List, this lookup has no ItemScore filter, so it also finds the paper's rows. A refused
// read is reported and answers nullopt. An ID with no row answers nullopt silently.
std::optional<FavoriteRow> FavoritesStore::Row(int id) {
  RecordsetPtr rs;
  if (base::Status opened = OpenRecordsetOrShowError(
          host_.Database(), rs, "Select * From Favourite where ID=?", {Id(id)});
      !opened) {
    host_.ReportFailure("网络数据库无法读取收藏夹: " + opened.error().message);
    return std::nullopt;
  }
  if (rs->IsEOF()) return std::nullopt;
  return ReadRow(rs);
}

// Always answers false, so each writer can return its result directly.
bool FavoritesStore::WriteFailed(const char* what) {
  host_.ReportFailure(std::string("网络数据库无法写入，") + what + ": " +
                      host_.Database().Failure("").message);
  return false;
}

// "ID is NULL" opens an empty recordset over Favourite's columns, only to add a record to it. ID
// is never set here. The && chain stops at the first refused step, and CancelUpdate drops the
// half-filled record.
bool FavoritesStore::AddLink(const std::string& name, const std::string& url, int folder) {
  RecordsetPtr rs;
  if (!OpenRecordsetOrShowError(host_.Database(), rs, "Select * From Favourite where ID is NULL"))
    return WriteFailed("收藏夹未能添加");
  const bool stored = rs->AddNew() && rs->SetValue("Name", TextValue(name)) &&
                      rs->SetValue("URL", TextValue(url)) &&
                      rs->SetValue("Root", TextValue(std::to_string(folder))) &&
                      rs->SetValue("ItemScore", TextValue("0")) && rs->Update();
  if (!stored) {
    rs->CancelUpdate();
    return WriteFailed("收藏夹未能添加");
  }
  return true;
}

// A folder is a row with an empty URL and Root -1, the value Folders() asks for.
bool FavoritesStore::AddFolder(const std::string& name) {
  RecordsetPtr rs;
  if (!OpenRecordsetOrShowError(host_.Database(), rs, "Select * From Favourite where ID is NULL"))
    return WriteFailed("文件夹未能创建");
  const bool stored = rs->AddNew() && rs->SetValue("Name", TextValue(name)) &&
                      rs->SetValue("URL", TextValue("")) &&
                      rs->SetValue("Root", TextValue(std::to_string(kFolderRoot))) && rs->Update();
  if (!stored) {
    rs->CancelUpdate();
    return WriteFailed("文件夹未能创建");
  }
  return true;
}

// An empty name, or a row gone since the tree was filled, answers false without any report.
bool FavoritesStore::Rename(int id, const std::string& name) {
  if (name.empty()) return false;
  RecordsetPtr rs;
  if (!OpenRecordsetOrShowError(host_.Database(), rs, "Select * From Favourite where ID=?",
                                {Id(id)}))
    return WriteFailed("名称未能保存");
  if (rs->IsEOF()) return false;  // gone since the tree was filled; the refill shows that
  if (!(rs->SetValue("Name", TextValue(name)) && rs->Update())) {
    rs->CancelUpdate();
    return WriteFailed("名称未能保存");
  }
  return true;
}

// The stored Root decides whether this is a folder; the caller's view does not. Example:
// MoveLink(1, 2) on folder 1 answers kIsFolder and leaves Root at -1.
MoveResult FavoritesStore::MoveLink(int id, int target) {
  RecordsetPtr rs;
  if (!OpenRecordsetOrShowError(host_.Database(), rs, "Select * From Favourite where ID=?",
                                {Id(id)})) {
    WriteFailed("收藏夹未能移动");
    return MoveResult::kFailed;
  }
  if (rs->IsEOF()) return MoveResult::kFailed;
  if (FieldInt(rs, "Root") == kFolderRoot) return MoveResult::kIsFolder;
  // A link's top level is Root 0, while -1 would turn it into a folder. So target -1 becomes 0:
  // MoveLink(3, -1) stores Root 0.
  const int root = target == kFolderRoot ? 0 : target;
  if (!(rs->SetValue("Root", Id(root)) && rs->Update())) {
    rs->CancelUpdate();
    WriteFailed("收藏夹未能移动");
    return MoveResult::kFailed;
  }
  return MoveResult::kMoved;
}

// A missing row answers false unreported. Only this one row is removed, whatever points at it.
bool FavoritesStore::Delete(int id) {
  RecordsetPtr rs;
  if (!OpenRecordsetOrShowError(host_.Database(), rs, "Select * From Favourite where ID=?",
                                {Id(id)}))
    return WriteFailed("收藏夹未能删除");
  if (rs->IsEOF()) return false;
  if (!rs->Delete()) return WriteFailed("收藏夹未能删除");
  return true;
}

TreeItem FolderTree(FavoritesStore& store) {
  TreeItem root{"收藏夹", kFolderRoot, kRootImage, kRootImage, {}};
  for (const FavoriteRow& folder : store.Folders()) root.children.push_back(FolderItem(folder));
  return root;
}

// The first child is the newest folder because Folders() lists by ID descending. Example: folders
// 2 and 1 give 2, and no folders gives -1.
int FolderTreeSelection(const TreeItem& root, bool newest) {
  if (newest && !root.children.empty()) return root.children.front().data;
  return root.data;
}

// Makes one query per folder for its links, then one for Root 0. A link whose Root names a deleted
// folder is in none of these queries.
std::vector<TreeItem> OrganizeTree(FavoritesStore& store) {
  std::vector<TreeItem> items;
  for (const FavoriteRow& folder : store.Folders()) {
    TreeItem item = FolderItem(folder);
    for (const FavoriteRow& link : store.Links(folder.id))
      item.children.push_back(LinkItem(link.name, link.id));
    items.push_back(std::move(item));
  }
  for (const FavoriteRow& link : store.Links(0)) items.push_back(LinkItem(link.name, link.id));
  return items;
}

// An index of 0 or more marks a link. Folders carry -1 rather than an index, so a folder item is
// never taken for link 0.
std::vector<TreeItem> PaneTree(const std::vector<FavoriteEntry>& favorites) {
  std::vector<TreeItem> items;
  for (const FavoriteEntry& entry : favorites) {
    if (entry.index >= 0) {
      items.push_back(LinkItem(entry.name, entry.index));
      continue;
    }
    TreeItem folder{entry.name, kFolderRoot, kFolderImage, kOpenFolderImage, {}};
    for (const FavoriteEntry& link : entry.links)
      folder.children.push_back(LinkItem(link.name, link.index));
    items.push_back(std::move(folder));
  }
  return items;
}

// Each link's index is the size of urls just before its address is pushed, so urls[index] is that
// link's address. The name is moved, the url is copied into the entry, and only then is it moved
// into urls.
std::vector<FavoriteEntry> ReadFavorites(FavoritesStore& store, std::vector<std::string>& urls) {
  const auto links = [&](int root, std::vector<FavoriteEntry>& into) {
    for (FavoriteRow& link : store.Links(root)) {
      into.push_back({std::move(link.name), link.url, static_cast<int>(urls.size()), {}});
      urls.push_back(std::move(link.url));
    }
  };
  std::vector<FavoriteEntry> entries;
  // Folder links come first, then top-level links, with indices running on across all of them.
  // Example with links D in folder 2, B and A in folder 1, and C at the top: indices 0, 1, 2 and
  // 3.
  for (FavoriteRow& folder : store.Folders()) {
    FavoriteEntry entry{std::move(folder.name), "", -1, {}};
    links(folder.id, entry.links);
    entries.push_back(std::move(entry));
  }
  links(0, entries);
  return entries;
}

// No selection and the root (-1) both give 0. A folder's ID comes back unchanged: 2 gives 2.
int FolderOfSelection(std::optional<int> data) {
  return !data || *data == kFolderRoot ? 0 : *data;
}

std::string ProposedName(std::string title) {
  static constexpr std::string_view kSuffix = " - Microsoft Internet Explorer";
  // Each pass searches again from the start and erases every occurrence, wherever it stands. "新浪首页
  // - Microsoft Internet Explorer" gives "新浪首页", the reverse of the suffix
  // CbrowsimView::OnTitleChanged appends.
  for (size_t at; (at = title.find(kSuffix)) != std::string::npos;) title.erase(at, kSuffix.size());
  return title;
}

}  // namespace browsim::favorites
