// Saving the page shown ("另存为", browser command "save as") and the files of download links,
// through the common file dialog: it starts in the candidate's folder and takes Windows-form
// paths, typed or chosen; the engine then writes the page once, where he chose, in full or not
// at all.
#pragma once

#include <functional>
#include <string>

class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWidget;

// Asks where to save the page shown (starting in `startFolder`, Windows form) and has the engine
// save it there in the format of the type chosen. Nothing happens when he cancels; a place that
// cannot be written calls `report` with the reason, and nothing is written.
void SavePageAs(QWebEnginePage& page, const std::string& startFolder, QWidget* owner,
                const std::function<void(const std::string&)>& report);

// What the view does with a download the engine asks for. The page's own save arrives here
// already placed by SavePageAs and is only watched; any other download asks where to put the
// file. Each is written beside its place and moved there once complete (StagedSave); a save or
// download that fails calls `report` with the reason and leaves nothing written.
void OnDownloadRequested(QWebEngineDownloadRequest* download, const std::string& startFolder,
                         QWidget* owner, const std::function<void(const std::string&)>& report);
