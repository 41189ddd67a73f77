/*
 * An application-wide event filter picks out this window's pointer events. edgesAt finds the
 * border bands under the pointer, showEdgeCursor keeps one override cursor for them, and a press
 * on an edge (or startMove) asks the window system to run the gesture. If the system declines, the
 * press point and start geometry are kept, and follow tracks the pointer until the button is
 * released.
 */
#include "app/FramelessFrame.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {

// Corners get a diagonal cursor and single sides a straight one; an empty set would give the
// vertical cursor, but callers never pass one.
Qt::CursorShape cursorFor(Qt::Edges edges)
{
    const bool left = edges & Qt::LeftEdge, right = edges & Qt::RightEdge;
    const bool top = edges & Qt::TopEdge, bottom = edges & Qt::BottomEdge;
    if ((left && top) || (right && bottom))
        return Qt::SizeFDiagCursor;
    if ((right && top) || (left && bottom))
        return Qt::SizeBDiagCursor;
    return (left || right) ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

} // namespace

FramelessFrame::FramelessFrame(QWidget *window) : QObject(window), m_window(window)
{
    qApp->installEventFilter(this);
}

Qt::Edges FramelessFrame::edgesAt(const QPoint &globalPos) const
{
    if (m_window->isMaximized() || m_window->isFullScreen())
        return {};
    const QPoint pos = m_window->mapFromGlobal(globalPos);
    const QSize size = m_window->size();
    if (pos.x() < 0 || pos.y() < 0 || pos.x() >= size.width() || pos.y() >= size.height())
        return {};
    Qt::Edges edges;
    // With kBorder 6 and a width of 1400, x 0–5 is the left band and 1394–1399 the right; a window
    // narrower than 12 can be in both at once.
    if (pos.x() < kBorder)
        edges |= Qt::LeftEdge;
    if (pos.x() >= size.width() - kBorder)
        edges |= Qt::RightEdge;
    if (pos.y() < kBorder)
        edges |= Qt::TopEdge;
    if (pos.y() >= size.height() - kBorder)
        edges |= Qt::BottomEdge;
    return edges;
}

void FramelessFrame::showEdgeCursor(Qt::Edges edges)
{
    // Only a change pushes or pops a cursor, which keeps at most one override cursor on Qt's
    // stack; repeated moves over the same edge would otherwise stack duplicates.
    if (edges == m_cursorEdges)
        return;
    // The page sets the view's cursor as it likes; an edge's cursor goes over it.
    if (m_cursorEdges)
        QGuiApplication::restoreOverrideCursor();
    if (edges)
        QGuiApplication::setOverrideCursor(cursorFor(edges));
    m_cursorEdges = edges;
}

void FramelessFrame::startMove()
{
    QWindow *handle = m_window->windowHandle();
    // If the window system takes the move, or there is no native window, nothing more is done.
    if (!handle || handle->startSystemMove())
        return;
    // The fallback starts only while the left button is still down, so follow receives the moves
    // of that same press.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton) || m_window->isMaximized() || m_window->isFullScreen())
        return;
    m_gesture = Gesture::Move;
    m_pressPos = QCursor::pos();
    m_startGeometry = m_window->geometry();
}

void FramelessFrame::follow(const QPoint &globalPos)
{
    const QPoint delta = globalPos - m_pressPos;
    if (m_gesture == Gesture::Move) {
        m_window->move(m_startGeometry.topLeft() + delta);
        return;
    }
    // Each dragged edge moves, the opposite one stays, down to the minimum size.
    const QSize minimum = m_window->minimumSize();
    QRect rect = m_startGeometry;
    // With a minimum width of 940, left 100 and right 1499, dragging the left edge by +600 would
    // give 700, but it is capped at 1499 + 1 − 940 = 560.
    if (m_edges & Qt::LeftEdge)
        rect.setLeft(std::min(rect.left() + delta.x(), rect.right() + 1 - minimum.width()));
    if (m_edges & Qt::RightEdge)
        rect.setRight(std::max(rect.right() + delta.x(), rect.left() + minimum.width() - 1));
    if (m_edges & Qt::TopEdge)
        rect.setTop(std::min(rect.top() + delta.y(), rect.bottom() + 1 - minimum.height()));
    if (m_edges & Qt::BottomEdge)
        rect.setBottom(std::max(rect.bottom() + delta.y(), rect.top() + minimum.height() - 1));
    m_window->setGeometry(rect);
}

bool FramelessFrame::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Leaving the window clears the edge cursor, except during a gesture, when the pointer may run
    // outside while dragging.
    if (type == QEvent::Leave && watched == m_window && m_gesture == Gesture::None) {
        showEdgeCursor({});
        return false;
    }
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint globalPos = mouse->globalPosition().toPoint();

    // During a fallback gesture, moves with the button held follow the pointer; a release, or a
    // move without the button, ends the gesture.
    if (m_gesture != Gesture::None) {
        if (type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
            follow(globalPos);
        } else if (type == QEvent::MouseButtonRelease || !(mouse->buttons() & Qt::LeftButton)) {
            const bool resizing = m_gesture == Gesture::Resize;
            m_gesture = Gesture::None;
            return resizing;  // the page never saw the press of a resize
        }
        return m_gesture == Gesture::Resize;
    }

    const Qt::Edges edges = edgesAt(globalPos);
    if (type == QEvent::MouseMove && mouse->buttons() == Qt::NoButton)
        showEdgeCursor(edges);
    if (type != QEvent::MouseButtonPress || mouse->button() != Qt::LeftButton || !edges)
        return false;
    // A press on an edge is the frame's, not the page's.
    QWindow *handle = m_window->windowHandle();
    if (handle && handle->startSystemResize(edges))
        return true;
    m_gesture = Gesture::Resize;
    m_edges = edges;
    m_pressPos = globalPos;
    m_startGeometry = m_window->geometry();
    return true;
}
