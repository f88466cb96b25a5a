#include "uiframework/bars/ToolBarImage.h"

#include "uiframework/foundation/Archive.h"

UIF_IMPLEMENT_DYNAMIC(CUIFToolBarImage, CUIFObject)

QByteArray CUIFToolBarImage::ToBytes(const CUIFToolBarImage& image)
{
    CUIFArchive ar;
    ar.WriteObject(&image);
    return ar.Bytes();
}

std::unique_ptr<CUIFToolBarImage> CUIFToolBarImage::FromBytes(const QByteArray& bytes)
{
    try {
        CUIFArchive ar(bytes);
        return std::unique_ptr<CUIFToolBarImage>(
            static_cast<CUIFToolBarImage*>(ar.ReadObject(UIF_RUNTIME_CLASS(CUIFToolBarImage))));
    } catch (const CUIFArchiveException&) {
        return nullptr;
    }
}
