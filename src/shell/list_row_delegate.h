#pragma once

#include <QStyledItemDelegate>

namespace tarvonel::shell {

// Item data role holding a row's depth: the folder list indents by it.
inline constexpr int kDepthRole = Qt::UserRole + 1;

// Rows of one fixed height, indented by their depth; the lists were laid out for
// a given number of rows in their height.
class ListRowDelegate : public QStyledItemDelegate {
public:
    ListRowDelegate(int rowHeight, int indentStep, QObject* parent)
        : QStyledItemDelegate(parent), rowHeight_(rowHeight), indentStep_(indentStep) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(rowHeight_);
        size.rwidth() += Indent(index);
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem shifted(option);
        shifted.rect.setLeft(shifted.rect.left() + Indent(index));
        QStyledItemDelegate::paint(painter, shifted, index);
    }

private:
    int Indent(const QModelIndex& index) const { return index.data(kDepthRole).toInt() * indentStep_; }

    int rowHeight_;
    int indentStep_;
};

}  // namespace tarvonel::shell
