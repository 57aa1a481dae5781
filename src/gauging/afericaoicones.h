#pragma once

#include <QString>

class QObject;

namespace platform::ui {
class ImageList;
}

namespace gauging {

// The list's 16 x 16 pictures, by index: 0 a red warning triangle, 1 a
// yellow warning triangle, 2 a green check mark.
enum IconeAfericao { IconeVermelho = 0, IconeAmarelo = 1, IconeVerde = 2 };

platform::ui::ImageList* criaImgList(const QString& name, QObject* parent);

} // namespace gauging
