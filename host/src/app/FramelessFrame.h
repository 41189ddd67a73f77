#pragma once
#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;

// What a system frame gives a window, for a frameless one: its edges resize it,
// a move that the page starts from its title bar follows the pointer. The window
// system runs the gesture where it can; where it cannot (no window manager, or
// one without the move/resize protocol), the window follows the pointer itself.
// Pointer events reach the web view's own widget, so they are watched
// application-wide and only those of this window are used.
class FramelessFrame : public QObject {
    Q_OBJECT
public:
    static constexpr int kBorder = 6;  // logical pixels along each edge that resize

    explicit FramelessFrame(QWidget *window);

    // A move from the page's drag region, while its button is still held.
    void startMove();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Gesture { None, Move, Resize };

    Qt::Edges edgesAt(const QPoint &globalPos) const;
    void showEdgeCursor(Qt::Edges edges);
    void follow(const QPoint &globalPos);

    QWidget *m_window;
    Gesture m_gesture = Gesture::None;
    Qt::Edges m_edges;
    QPoint m_pressPos;
    QRect m_startGeometry;
    Qt::Edges m_cursorEdges;
};
