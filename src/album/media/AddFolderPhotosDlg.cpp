#include "album/media/AddFolderPhotosDlg.h"

#include "app/core/Helpers.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"

#include <QCheckBox>
#include <QMessageBox>

int CAddFolderPhotosDlg::Ask(QWidget* parent, const QString& folder, BOOL* subFolders)
{
    QMessageBox box(QMessageBox::Question, GetProductTitle(),
                    FormatText(LoadLangString(IDS_ADD_FOLDER_PHOTOS), qUtf8Printable(folder)), QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setObjectName(QStringLiteral("CAddFolderPhotosDlg"));
    auto* check = new QCheckBox(QStringLiteral("Include photos of sub-directory"), &box);
    box.setCheckBox(check);
    box.setDefaultButton(QMessageBox::Yes);
    const int answer = box.exec() == QMessageBox::Yes ? IDYES : IDNO;
    if (subFolders)
        *subFolders = check->isChecked() ? TRUE : FALSE;
    return answer;
}
