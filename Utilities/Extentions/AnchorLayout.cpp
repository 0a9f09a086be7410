/*
 * Turns stored anchor constraints into widget geometry. makeConstraints() runs the caller's
 * closure on a temporary maker and copies the result into the view's entry; setGeometry() later
 * marks the entries unsolved and solves them in turn. solve() reduces the constraints to one Axis
 * per direction, asking rectOf() for the rectangles they refer to, which may solve a sibling
 * first, and place() turns each Axis into a start and a size. A solved frame is reused for the
 * rest of the pass, so the order in which views were added matters only if their constraints form
 * a cycle.
 */
#include "Utilities/Extentions/AnchorLayout.h"

#include <QWidgetItem>
#include <algorithm>
#include <cmath>
#include <limits>

namespace tessary {

// One managed child. The entry owns the layout item but not the widget, and frame is current only
// while state is solved.
struct AnchorLayout::Entry {
    std::unique_ptr<QWidgetItem> item;
    std::vector<Constraint> constraints;
    QRectF frame;
    State state = State::unsolved;
};

// The reference points into the maker's deque, where push_back() leaves earlier elements in place,
// so offset() and multipliedBy() can be applied to it inside the closure. It dies with the maker
// when makeConstraints() returns.
Constraint& ConstraintItem::add(Relation relation, std::optional<AnchorTarget> target, qreal constant) {
    Constraint c;
    c.attribute = attribute_;
    c.relation = relation;
    c.target = std::move(target);
    c.constant = constant;
    maker_->constraints().push_back(c);
    return maker_->constraints().back();
}

Constraint& ConstraintItem::equalTo(QWidget* view) {
    return add(Relation::equal, anchor(view, attribute_), 0);
}
Constraint& ConstraintItem::equalTo(const AnchorTarget& target) {
    return add(Relation::equal, target, 0);
}
// With no target the constant is the value itself, in the host's coordinates for an edge: a left
// equal to 8 puts the left edge at x = 8.
Constraint& ConstraintItem::equalTo(qreal constant) {
    return add(Relation::equal, std::nullopt, constant);
}
Constraint& ConstraintItem::equalToSuperview() {
    return equalTo(maker_->superview());
}
Constraint& ConstraintItem::lessThanOrEqualTo(QWidget* view) {
    return add(Relation::lessOrEqual, anchor(view, attribute_), 0);
}
Constraint& ConstraintItem::lessThanOrEqualTo(const AnchorTarget& target) {
    return add(Relation::lessOrEqual, target, 0);
}
Constraint& ConstraintItem::lessThanOrEqualTo(qreal constant) {
    return add(Relation::lessOrEqual, std::nullopt, constant);
}
Constraint& ConstraintItem::greaterThanOrEqualTo(QWidget* view) {
    return add(Relation::greaterOrEqual, anchor(view, attribute_), 0);
}
Constraint& ConstraintItem::greaterThanOrEqualTo(const AnchorTarget& target) {
    return add(Relation::greaterOrEqual, target, 0);
}
Constraint& ConstraintItem::greaterThanOrEqualTo(qreal constant) {
    return add(Relation::greaterOrEqual, std::nullopt, constant);
}

AnchorLayout::AnchorLayout(QWidget* host) : QLayout(host) {
    setContentsMargins(0, 0, 0, 0);
}

// Defined here because unique_ptr needs the complete Entry type to delete it, and the header only
// declares it.
AnchorLayout::~AnchorLayout() = default;

AnchorLayout* AnchorLayout::of(QWidget* host) {
    if (!host) return nullptr;
    if (host->layout()) return qobject_cast<AnchorLayout*>(host->layout());
    return new AnchorLayout(host);  // owned by the host
}

AnchorLayout::Entry* AnchorLayout::entryFor(const QWidget* view) {
    for (auto& entry : entries_) {
        if (entry->item->widget() == view) return entry.get();
    }
    return nullptr;
}

void AnchorLayout::makeConstraints(QWidget* view, const std::function<void(ConstraintMaker&)>& build) {
    if (!view || !parentWidget() || view == parentWidget()) return;
    Entry* entry = entryFor(view);
    if (!entry) {
        // addChildWidget() sees to the parent but makes no layout item, so the item is created by
        // hand below.
        addChildWidget(view);
        auto created = std::make_unique<Entry>();
        created->item = std::make_unique<QWidgetItem>(view);
        entry = created.get();
        entries_.push_back(std::move(created));
    }
    ConstraintMaker maker(parentWidget());
    build(maker);
    // Appending means a second call adds to the first. Where both set the same equality, the later
    // one wins in record().
    entry->constraints.insert(entry->constraints.end(), maker.constraints().begin(), maker.constraints().end());
    // No widget moves here; the new constraints take effect when setGeometry() next runs.
    invalidate();
}

void AnchorLayout::remakeConstraints(QWidget* view, const std::function<void(ConstraintMaker&)>& build) {
    if (Entry* entry = entryFor(view)) entry->constraints.clear();
    makeConstraints(view, build);
}

void AnchorLayout::addItem(QLayoutItem* item) {
    // Widgets added the ordinary way take their natural size at the top-left until constrained.
    auto entry = std::make_unique<Entry>();
    // The layout owns the item from here on. Any other kind of item is swapped for a QWidgetItem
    // around its widget, read out before the item is deleted; one without a widget, such as a
    // spacer, is dropped.
    if (auto* widgetItem = dynamic_cast<QWidgetItem*>(item)) {
        entry->item.reset(widgetItem);
    } else {
        QWidget* widget = item->widget();
        delete item;
        if (!widget) return;
        entry->item = std::make_unique<QWidgetItem>(widget);
    }
    entries_.push_back(std::move(entry));
    invalidate();
}

QLayoutItem* AnchorLayout::itemAt(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return entries_[static_cast<std::size_t>(index)]->item.get();
}

QLayoutItem* AnchorLayout::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    auto it = entries_.begin() + index;
    // release() passes ownership to the caller, as QLayout expects. Erasing the entry also
    // discards the view's constraints.
    QLayoutItem* item = (*it)->item.release();
    entries_.erase(it);
    invalidate();
    return item;
}

int AnchorLayout::count() const {
    return static_cast<int>(entries_.size());
}

// The constraints propose no size for the host: its present size is the hint, and the zero minimum
// below lets it shrink.
QSize AnchorLayout::sizeHint() const {
    return parentWidget() ? parentWidget()->size() : QSize();
}

QSize AnchorLayout::minimumSize() const {
    return {0, 0};
}

void AnchorLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    // A separate loop, because solving one entry can solve others ahead of their turn. Resetting
    // each just before its own solve would let it read a sibling's frame from the previous pass.
    for (auto& entry : entries_) entry->state = State::unsolved;
    for (auto& entry : entries_) {
        const QRectF frame = solve(*entry);
        if (QWidget* w = entry->item->widget()) {
            // Round the edges, not the size, so neighbours that share an edge stay touching.
            const QPoint topLeft(qRound(frame.left()), qRound(frame.top()));
            // A left of 10.4 and a width of 20.3 give edges 10 and 31, and a neighbour starting at
            // 30.7 also begins at 31.
            const QPoint bottomRight(qRound(frame.left() + frame.width()), qRound(frame.top() + frame.height()));
            w->setGeometry(QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())));
        }
    }
}

namespace {

qreal valueOf(const QRectF& r, Attribute a) {
    switch (a) {
        case Attribute::left:
            return r.left();
        case Attribute::right:
            return r.left() + r.width();
        case Attribute::top:
            return r.top();
        case Attribute::bottom:
            return r.top() + r.height();
        case Attribute::centerX:
            return r.left() + r.width() / 2;
        case Attribute::centerY:
            return r.top() + r.height() / 2;
        case Attribute::width:
            return r.width();
        case Attribute::height:
            return r.height();
    }
    return 0;
}

// The resolved constraints of one axis: equalities (last one wins) and bounds.
struct Axis {
    std::optional<qreal> start, end, center, size;
    // Infinity stands for no bound, so the comparisons need no special case; place() uses 0
    // instead when it needs a real position.
    qreal startMin = -std::numeric_limits<qreal>::infinity();
    qreal endMax = std::numeric_limits<qreal>::infinity();
    qreal sizeMin = 0;
    qreal sizeMax = std::numeric_limits<qreal>::infinity();
};

void record(Axis& axis, int slot, Relation relation, qreal value) {
    // slot: 0 start, 1 end, 2 centre, 3 size. Only bounds that keep a child inside (start ≥,
    // end ≤) or limit its size are meaningful here; the others are not used by any screen.
    switch (relation) {
        case Relation::equal:
            (slot == 0 ? axis.start : slot == 1 ? axis.end : slot == 2 ? axis.center : axis.size) = value;
            break;
        // Bounds accumulate to the tightest: right ≤ 300 and right ≤ 280 leave endMax at 280.
        case Relation::lessOrEqual:
            if (slot == 1) axis.endMax = std::min(axis.endMax, value);
            if (slot == 3) axis.sizeMax = std::min(axis.sizeMax, value);
            break;
        case Relation::greaterOrEqual:
            if (slot == 0) axis.startMin = std::max(axis.startMin, value);
            if (slot == 3) axis.sizeMin = std::max(axis.sizeMin, value);
            break;
    }
}

struct Span {
    qreal start = 0;
    qreal size = 0;
};

Span place(const Axis& a, const std::function<qreal(std::optional<qreal>)>& natural) {
    qreal size;
    // An edge and the centre fix half the size: start 10 and centre 60 give 2 × 50 = 100.
    if (a.size)
        size = *a.size;
    else if (a.start && a.end)
        size = *a.end - *a.start;
    else if (a.start && a.center)
        size = 2 * (*a.center - *a.start);
    else if (a.end && a.center)
        size = 2 * (*a.end - *a.center);
    else
        size = natural(std::nullopt);
    // The minimum is applied last and wins when the limits cross: size 50 with maximum 30 and
    // minimum 40 becomes 40.
    size = std::max(std::min(size, a.sizeMax), a.sizeMin);

    enum class Pin { start, end, center, none };
    // Surplus equalities are ignored in this order: start 0, end 100 and size 40 place the child
    // from 0 to 40.
    Pin pin = a.start ? Pin::start : a.end ? Pin::end : a.center ? Pin::center : Pin::none;
    qreal start = pin == Pin::start    ? *a.start
                  : pin == Pin::end    ? *a.end - size
                  : pin == Pin::center ? *a.center - size / 2
                                       : (std::isfinite(a.startMin) ? a.startMin : 0);
    // A size set by an equality is not shrunk by edge bounds, though an unpinned child can still
    // be moved by them. Otherwise the edge bound outranks sizeMin, and the new size stops at zero.
    const bool sizeFixed = a.size.has_value();
    auto shrinkTo = [&](qreal newStart, qreal newEnd) {
        if (sizeFixed) return;
        start = newStart;
        size = std::max<qreal>(0, newEnd - newStart);
    };
    // Lower bound of the leading edge.
    if (start < a.startMin) {
        // A pinned centre stays put while both sides shrink: centre 50 and size 120 start at -10,
        // so a startMin of 0 leaves 0 to 100.
        if (pin == Pin::none)
            start = a.startMin;
        else if (pin == Pin::end)
            shrinkTo(a.startMin, start + size);
        else if (pin == Pin::center)
            shrinkTo(a.startMin, *a.center + (*a.center - a.startMin));
    }
    // Upper bound of the trailing edge.
    if (start + size > a.endMax) {
        if (pin == Pin::none) {
            // An unpinned child slides back before it shrinks. With startMin 10, endMax 100 and
            // size 120, sliding stops at 10 and the size then drops to 90.
            start = std::max(a.endMax - size, a.startMin);
            if (start + size > a.endMax) shrinkTo(start, a.endMax);
        } else if (pin == Pin::start) {
            shrinkTo(start, a.endMax);
        } else if (pin == Pin::center) {
            shrinkTo(*a.center - (a.endMax - *a.center), a.endMax);
        }
    }
    return {start, size};
}

// The numbers are the slots record() expects. Both directions share them, and horizontal() picks
// the axis.
int slotOf(Attribute a) {
    switch (a) {
        case Attribute::left:
        case Attribute::top:
            return 0;
        case Attribute::right:
        case Attribute::bottom:
            return 1;
        case Attribute::centerX:
        case Attribute::centerY:
            return 2;
        case Attribute::width:
        case Attribute::height:
            return 3;
    }
    return 0;
}

bool horizontal(Attribute a) {
    return a == Attribute::left || a == Attribute::right || a == Attribute::centerX || a == Attribute::width;
}

}  // namespace

// Results are in the host's coordinates, whichever widget is asked about. A target whose widget
// has been destroyed gives nullopt, and solve() then skips that constraint.
std::optional<QRectF> AnchorLayout::rectOf(const AnchorTarget& target) {
    QWidget* view = target.view;
    QWidget* host = parentWidget();
    if (!view || !host) return std::nullopt;
    if (view == host) return QRectF(target.safeArea ? host->contentsRect() : host->rect());
    if (Entry* entry = entryFor(view)) {
        // The sibling is solved now if its turn has not come, so its new frame is used and not its
        // old geometry.
        const QRectF frame = solve(*entry);
        if (!target.safeArea) return frame;
        const QMargins m = view->contentsMargins();
        return frame.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    }
    // A view without an entry is not placed by this layout, so its present geometry is taken.
    // Unless it is a direct child of the host, its position is converted through global
    // coordinates.
    const QRect local = target.safeArea ? view->contentsRect() : view->rect();
    if (view->parentWidget() == host) return QRectF(local.translated(view->pos()));
    const QPoint origin = host->mapFromGlobal(view->mapToGlobal(local.topLeft()));
    return QRectF(QRect(origin, local.size()));
}

QRectF AnchorLayout::solve(Entry& entry) {
    QWidget* view = entry.item->widget();
    if (!view) return {};
    if (entry.state == State::solved) return entry.frame;
    if (entry.state == State::solving) return QRectF(view->geometry());  // a cycle: keep where it is
    // Set before any target is looked up, so a chain of references leading back here ends at the
    // check above instead of recursing without end.
    entry.state = State::solving;

    Axis x;
    Axis y;
    for (const Constraint& c : entry.constraints) {
        qreal value = c.constant;
        if (c.target) {
            const std::optional<QRectF> r = rectOf(*c.target);
            if (!r) continue;
            // The multiplier applies before the constant: a target width of 300 with multiplier
            // 0.5 and constant -10 gives 140.
            value = valueOf(*r, c.target->attribute) * c.multiplier + c.constant;
        }
        record(horizontal(c.attribute) ? x : y, slotOf(c.attribute), c.relation, value);
    }
    const QSize hint = view->sizeHint();
    const QSize minimum = view->minimumSize();
    const QSize maximum = view->maximumSize();
    // The widget's own limits join the constraints and hold even against a size equality: a width
    // of 100 with a maximum of 80 becomes 80.
    x.sizeMin = std::max<qreal>(x.sizeMin, minimum.width());
    x.sizeMax = std::min<qreal>(x.sizeMax, maximum.width());
    y.sizeMin = std::max<qreal>(y.sizeMin, minimum.height());
    y.sizeMax = std::min<qreal>(y.sizeMax, maximum.height());

    // An invalid size hint is -1 each way, hence the floor at zero.
    const Span h = place(x, [&](std::optional<qreal>) { return qreal(std::max(0, hint.width())); });
    // The vertical axis must come second, because the height of wrapped text depends on the width
    // just settled in h.
    const Span v = place(y, [&](std::optional<qreal>) {
        if (view->hasHeightForWidth()) return qreal(view->heightForWidth(qRound(h.size)));
        return qreal(std::max(0, hint.height()));
    });
    entry.frame = QRectF(h.start, v.start, h.size, v.size);
    entry.state = State::solved;
    return entry.frame;
}

}  // namespace tessary
