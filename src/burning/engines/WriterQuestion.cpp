#include "burning/engines/WriterQuestion.h"

#include "app/settings/ARRegistry.h"

namespace writerquestion {

namespace {

const QString kSection = QStringLiteral("General");
const QString kValue = QStringLiteral("NoWriterAskedFor");

QString stored()
{
    CARRegistryHolder holder;
    CARRegistry* reg = holder.Create(FALSE, TRUE);
    QString engine;
    if (reg->Open(kSection))
        reg->Read(kValue, engine, QString());
    return engine;
}

void store(const QString& engine)
{
    CARRegistryHolder holder;
    CARRegistry* reg = holder.Create(FALSE, FALSE);
    if (!reg->Open(kSection)) {
        reg->CreateKey(kSection);
        reg->Close();
        if (!reg->Open(kSection))
            return;
    }
    reg->Write(kValue, engine);
}

} // namespace

bool IsDue(const QString& engine)
{
    return stored() != engine;
}

void Remember(const QString& engine)
{
    store(engine);
}

void Forget()
{
    if (!stored().isEmpty())
        store(QString());
}

} // namespace writerquestion
