/*
 * Gives IList a default enumerator that walks by index; it holds only a reference, so the list
 * must outlive it.
 */
#include "ui/core/IList.h"

namespace velmor::ui {

namespace {

class Indexlauf final : public IEnumerator {
 public:
  explicit Indexlauf(IList& liste) : liste_(liste) {}
  bool MoveNext() override {
    // Count is read afresh at each step, so items appended mid-walk are still reached.
    if (index_ + 1 >= liste_.Count())
      return false;
    ++index_;
    return true;
  }
  ObjektRef Current() const override { return index_ >= 0 ? liste_.Item(index_) : nullptr; }

 private:
  IList& liste_;
  std::int32_t index_ = -1;
};

}  // namespace

std::unique_ptr<IEnumerator> IList::GetEnumerator() {
  return std::make_unique<Indexlauf>(*this);
}

}  // namespace velmor::ui
