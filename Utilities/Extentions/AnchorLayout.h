#pragma once

#include <QLayout>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tessary {

enum class Attribute { left, right, top, bottom, centerX, centerY, width, height };
enum class Relation { equal, lessOrEqual, greaterOrEqual };

// An attribute of a widget to pin to: the layout's host, a sibling, or an ancestor; or the
// edges of a widget's safe area (its contents rectangle).
struct AnchorTarget {
    QPointer<QWidget> view;
    Attribute attribute = Attribute::left;
    bool safeArea = false;
};

inline AnchorTarget anchor(QWidget* view, Attribute attribute) {
    return {view, attribute, false};
}

// item.attribute (relation) target × multiplier + constant; or against the constant alone
// when there is no target (widths and heights).
struct Constraint {
    Attribute attribute = Attribute::left;
    Relation relation = Relation::equal;
    std::optional<AnchorTarget> target;
    qreal multiplier = 1;
    qreal constant = 0;

    Constraint& offset(qreal amount) {
        constant += amount;
        return *this;
    }
    Constraint& multipliedBy(qreal factor) {
        multiplier = factor;
        return *this;
    }
};

class ConstraintMaker;

// One attribute of the widget being constrained, inside a makeConstraints() closure.
class ConstraintItem {
public:
    ConstraintItem(ConstraintMaker& maker, Attribute attribute) : maker_(&maker), attribute_(attribute) {}
    Attribute attribute() const { return attribute_; }

    // Against the same attribute of `view`.
    Constraint& equalTo(QWidget* view);
    Constraint& equalTo(const AnchorTarget& target);
    Constraint& equalTo(qreal constant);
    Constraint& equalToSuperview();
    Constraint& lessThanOrEqualTo(QWidget* view);
    Constraint& lessThanOrEqualTo(const AnchorTarget& target);
    Constraint& lessThanOrEqualTo(qreal constant);
    Constraint& greaterThanOrEqualTo(QWidget* view);
    Constraint& greaterThanOrEqualTo(const AnchorTarget& target);
    Constraint& greaterThanOrEqualTo(qreal constant);

private:
    Constraint& add(Relation relation, std::optional<AnchorTarget> target, qreal constant);

    ConstraintMaker* maker_;
    Attribute attribute_;
};

class ConstraintMaker {
public:
    explicit ConstraintMaker(QWidget* superview) : superview_(superview) {}
    ConstraintItem left() { return {*this, Attribute::left}; }
    ConstraintItem right() { return {*this, Attribute::right}; }
    ConstraintItem top() { return {*this, Attribute::top}; }
    ConstraintItem bottom() { return {*this, Attribute::bottom}; }
    ConstraintItem centerX() { return {*this, Attribute::centerX}; }
    ConstraintItem centerY() { return {*this, Attribute::centerY}; }
    ConstraintItem width() { return {*this, Attribute::width}; }
    ConstraintItem height() { return {*this, Attribute::height}; }

    QWidget* superview() const { return superview_; }
    // Stable addresses: the closure may keep editing a constraint it was given.
    std::deque<Constraint>& constraints() { return constraints_; }

private:
    QWidget* superview_;
    std::deque<Constraint> constraints_;
};

// Places the host's children from anchor constraints, again at every resize and whenever a
// child's natural size changes. No solver: each child's frame is worked out from its own
// constraints, horizontally then vertically, after the siblings it refers to:
// - a size comes from a width/height equality, else from two pinned edges (or an edge and the
//   centre), else from the child's natural size (its height for that width when it wraps);
// - the position from the left/right/centre (top/bottom/centre) equality, in that order;
// - ≤ and ≥ bounds on the size, then on the edges, shrink the child to fit (about its centre
//   when the centre is pinned).
// Conflicting equalities are not reported; the first rule that applies wins.
class AnchorLayout final : public QLayout {
    Q_OBJECT

public:
    // Installs itself as `host`'s layout.
    explicit AnchorLayout(QWidget* host);
    ~AnchorLayout() override;

    // The host's AnchorLayout, created when it has no layout yet; null if it has another kind.
    static AnchorLayout* of(QWidget* host);

    // Adds `view` as a child of the host if needed and adds the constraints the closure makes.
    void makeConstraints(QWidget* view, const std::function<void(ConstraintMaker&)>& build);
    // The same, replacing whatever constraints `view` had.
    void remakeConstraints(QWidget* view, const std::function<void(ConstraintMaker&)>& build);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Entry;
    enum class State { unsolved, solving, solved };

    Entry* entryFor(const QWidget* view);
    QRectF solve(Entry& entry);
    std::optional<QRectF> rectOf(const AnchorTarget& target);

    std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace tessary
