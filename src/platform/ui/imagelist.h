#pragma once

#include <QIcon>
#include <QObject>

#include <vector>

namespace platform::ui {

// Pictures of one size addressed by their index, as picture columns and
// buttons use them.
class ImageList : public QObject {
    Q_OBJECT

public:
    ImageList(const QString& name, QSize size, QObject* parent = nullptr);

    QSize size() const { return size_; }
    int count() const { return static_cast<int>(icons_.size()); }
    // Returns the new picture's index.
    int add(const QIcon& icon);
    // A null icon for an index the list does not hold.
    QIcon icon(int index) const;

private:
    QSize size_;
    std::vector<QIcon> icons_;
};

} // namespace platform::ui
