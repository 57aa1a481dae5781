// The detail form's read-only mode: without the change right the record is
// shown with everything that saves disabled, and the next new record gets
// the states back.
#include "framework/dbgrid.h"
#include "framework/detailgrid5.h"

#include "platform/ui/speedbutton.h"

#include <QAction>
#include <QMenu>

namespace framework {

namespace ui = platform::ui;

namespace {

// The kinds the read-only mode changes, by exact class: a descendant class
// of any of them is left alone.
QString savedClassOf(const QObject* component)
{
    const QMetaObject* meta = component->metaObject();
    if (meta == &ui::SpeedButton::staticMetaObject)
        return QStringLiteral("TSpeedButton");
    if (meta == &QAction::staticMetaObject && qobject_cast<const QMenu*>(component->parent()))
        return QStringLiteral("TMenuItem");
    if (meta == &TDBGrid::staticMetaObject)
        return QStringLiteral("TDBGrid");
    return {};
}

} // namespace

void TF_DetailGrid5::FormActivate()
{
    if (!SaveObjectsNow)
        return;
    if (!isVisible())
        show();
    // States already saved by an earlier read-only opening, and not yet given
    // back, are the ones from before it: they stay, so that the next new
    // record gets the buttons back as they were before any read-only opening.
    const bool keepSaved = !SavedObjects.empty();
    if (!keepSaved)
        SavedObjects.push_back(TSavedObject{nullptr, {}, true, false, OnShow});
    OnShow = nullptr;
    for (QObject* component : findChildren<QObject*>()) {
        const QString savedClass = savedClassOf(component);
        if (savedClass.isEmpty() || component->objectName() == QLatin1String("B_Sair") ||
            component->objectName() == QLatin1String("Sair1"))
            continue;
        if (savedClass == QLatin1String("TDBGrid")) {
            auto* grid = static_cast<TDBGrid*>(component);
            if (!keepSaved)
                SavedObjects.push_back(TSavedObject{component, savedClass, true, grid->readOnly(), {}});
            grid->setReadOnly(true);
        } else {
            if (!keepSaved)
                SavedObjects.push_back(
                    TSavedObject{component, savedClass, component->property("enabled").toBool(), false, {}});
            component->setProperty("enabled", false);
        }
    }
    SaveObjectsNow = false;
}

void TF_DetailGrid5::restoreSavedObjects()
{
    for (std::size_t i = 0; i < SavedObjects.size(); ++i) {
        const TSavedObject& saved = SavedObjects[i];
        if (i == 0) {
            OnShow = saved.OnShow;
            continue;
        }
        QObject* component = saved.SavedObject.data();
        if (!component)
            continue;
        if (saved.SavedClass == QLatin1String("TDBGrid"))
            static_cast<TDBGrid*>(component)->setReadOnly(saved.ReadOnly);
        else
            component->setProperty("enabled", saved.Enabled);
    }
    SavedObjects.clear();
    SaveObjectsNow = false;
}

} // namespace framework
