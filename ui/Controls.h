#pragma once

// The windowed controls of the main window: each is the Qt widget of its kind,
// so screen readers and GUI automation see it, with an API in plain strings so
// the handlers stay free of Qt types.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

namespace ui {

std::string ToStd(const QString& text);
QString ToQt(const std::string& text);

enum class Align { Left, Centre, Right };

class Label : public QLabel {
public:
    Label(QWidget* parent, const char* name, const std::string& caption, Align align);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool visible) { setVisible(visible); }

    std::function<void()> onClick;

    // The place and size the window gave the label.
    void SetDesignGeometry(const QRect& rect);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FitCaption();

    bool pressed_ = false;
    QRect design_;
    int widestCharacter_ = 0;
};

// Mouse buttons as the handlers see them.
enum class MouseButton { Left = 1, Right = 2, Middle = 4, Other = 8 };

class Button : public QPushButton {
public:
    Button(QWidget* parent, const char* name, const std::string& caption);
    std::string Caption() const;
    void SetCaption(const std::string& caption);

    std::function<void()> onClick;
    // A release of any mouse button over the button, once per release.
    std::function<void(MouseButton)> onMouseUp;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TextBox : public QLineEdit {
public:
    static constexpr int kEnter = 13;

    TextBox(QWidget* parent, const char* name, const std::string& text, Align align);
    std::string Text() const;
    void SetText(const std::string& text);
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool visible) { setVisible(visible); }

    // Key releases, with the key code of the classic keyboard API (13 for Enter).
    std::function<void(int keyCode)> onKeyUp;

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
};

class ListBox : public QListWidget {
public:
    ListBox(QWidget* parent, const char* name);
    void Clear() { clear(); }
    void AddItem(const std::string& line);
    std::vector<std::string> Lines() const;
};

}  // namespace ui
