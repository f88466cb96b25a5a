#pragma once
// CFolderBrowser: the folder-picking dialog of the pages that choose a folder
// (the Options dialog's temporary folder). It starts at a folder, and after
// IDOK GetFolderPath is the folder chosen; before that it is the start folder.
// The dialog itself is the prompt service's (platform/ui/PromptService.h),
// which tests script. Its title is the control string kTitleTextId in the
// user's language (ControlStrings.h), "Current Selection" until a language
// is installed.

#include "platform/core/WinTypes.h"

#include <QString>

class QWidget;

class CFolderBrowser {
public:
    // The string id of the dialog's title (IDS_FOLDER_BROWSER_TITLE).
    static constexpr UINT kTitleTextId = 62057;

    explicit CFolderBrowser(const QString& startFolder = {}, QWidget* owner = nullptr);
    virtual ~CFolderBrowser() = default;

    // IDOK when a folder was chosen, IDCANCEL otherwise.
    virtual int DoModal();
    QString GetFolderPath() const { return m_result; }

private:
    QString m_start;
    QString m_result;
    QWidget* m_owner;
};
