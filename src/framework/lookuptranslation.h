#pragma once

class QWidget;

namespace framework {

// Gives a lookup dialog its translation component: the captions and hints
// of the lookup dialogs' components in the three languages, following the
// application object's language dispatcher.
void translateLookupDialog(QWidget& dialog);

} // namespace framework
