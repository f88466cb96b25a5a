#include "datamodel/ProfileValues.h"

#include "datamodel/AVOutputProfile.h"

#include <QString>

void WriteProfileValues(pugi::xml_node project, const CAVOutputProfileManager& manager)
{
    pugi::xml_node list;
    for (int g = 0; g < manager.Get_nProfileGroupCount(); ++g) {
        const CAVOutputProfileGroup* group = manager.Get_pProfileGroupArray(g);
        const CAVOutputProfile* profile = group ? group->Get_pActiveAVOutputProfile() : nullptr;
        if (!profile)
            continue;
        pugi::xml_node node;
        for (int entry = CAVOutputProfile::ParamFirst; entry <= CAVOutputProfile::ParamLast; ++entry) {
            const ProfileParameter* p = profile->GetParameter(entry);
            if (!p || p->strValue == p->strDefault)
                continue;
            if (!list)
                list = project.append_child("outputProfiles");
            if (!node) {
                node = list.append_child("profile");
                node.append_attribute("group") = group->Get_strGroupFolderName().toUtf8().constData();
                node.append_attribute("name") = profile->Get_strProfileName().toUtf8().constData();
            }
            pugi::xml_node param = node.append_child("param");
            param.append_attribute("entry") = entry;
            param.append_attribute("value") = p->strValue.toUtf8().constData();
        }
    }
}

void ReadProfileValues(pugi::xml_node project, CAVOutputProfileManager& manager)
{
    for (int g = 0; g < manager.Get_nProfileGroupCount(); ++g)
        if (const CAVOutputProfileGroup* group = manager.Get_pProfileGroupArray(g))
            for (int i = 0; i < group->Get_nProfileCount(); ++i)
                if (CAVOutputProfile* profile = group->Get_pProfileArray(i))
                    profile->Reset();

    for (pugi::xml_node node : project.child("outputProfiles").children("profile")) {
        const CAVOutputProfileGroup* group =
            manager.FindGroup(QString::fromUtf8(node.attribute("group").value()));
        CAVOutputProfile* profile =
            group ? group->FindProfile(QString::fromUtf8(node.attribute("name").value())) : nullptr;
        if (!profile)
            continue;
        for (pugi::xml_node param : node.children("param")) {
            ProfileParameter* p = profile->GetParameter(param.attribute("entry").as_int());
            if (!p)
                continue;
            QString value = QString::fromUtf8(param.attribute("value").value());
            if (p->nMaxLength > 0)
                value = value.trimmed().left(p->nMaxLength);
            p->strValue = value;
        }
    }
}
