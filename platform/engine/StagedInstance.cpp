/*
 * Builds one template over several advance() calls: begin() runs once, buildNext() once per object
 * in the budget, and finish() when the stack of pending objects is empty. begin() follows
 * templates that are instances of others down to a plain one, which is built object by object.
 * finish() then resolves references and lays the instances' values over the result. An error drops
 * the partial build.
 */
#include "platform/engine/StagedInstance.h"

#include <fmt/format.h>

#include "platform/engine/Codec.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/World.h"

namespace tv {

namespace {

const json& templateDocument(World& world, const std::string& name) {
  Content& content = world.content();
  if (!Content::validName(name) || !content.exists("templates", name))
    throw ContentError(
        fmt::format("no template '{}' in {}/templates", Log::printable(name), content.root()));
  return content.templateDoc(name);
}

}  // namespace

StagedInstance::StagedInstance(World& world, std::string templateName, std::string name)
    : world_(world), builder_(world), name_(std::move(name)), chain_{std::move(templateName)} {}

StagedInstance::~StagedInstance() = default;

GameObject* StagedInstance::root() const {
  GameObject* r = done_ ? root_.get() : nullptr;
  return r && !r->isDestroying() ? r : nullptr;
}

void StagedInstance::cancel() {
  if (!done_) builder_.discard();
  // A finished build is reached through root_ alone, so after take() nothing is destroyed here.
  if (GameObject* r = root_.get()) world_.destroy(*r);
  root_.reset();
  todo_.clear();
  done_ = true;
}

void StagedInstance::begin() {
  begun_ = true;
  // An instance of an instance: the innermost template is the one built object by object.
  for (;;) {
    const json& doc = templateDocument(world_, chain_.back());
    LoadContext ctx(world_, world_.content().pathOf("templates", chain_.back()));
    if (!doc.is_object()) ctx.fail("", "an object description", doc);
    if (!doc.contains("template")) break;
    builder_.checkInstanceKeys(doc, ctx, "");
    // A template that leads back to itself would grow the chain without end; this stops it.
    if (chain_.size() > static_cast<size_t>(SceneBuilder::kMaxNesting))
      ctx.fail("/template", "templates nested less than 64 deep (a template loop?)");
    chain_.push_back(doc["template"].get<std::string>());
  }
  ctx_ = std::make_unique<LoadContext>(world_, world_.content().pathOf("templates", chain_.back()));
  // The root has an empty path and no parent. Depth starts at the chain's length, so links between
  // templates use up the same limit as nested objects: after a chain of 3, the root's children are
  // at depth 4.
  todo_.push_back({{}, ObjectHandle(), static_cast<int>(chain_.size())});
}

void StagedInstance::buildNext() {
  const Pending item = std::move(todo_.back());
  todo_.pop_back();
  const json* desc = &templateDocument(world_, chain_.back());
  std::string pointer;
  // The path {2, 0} leads to the third child's first child, with the pointer
  // "/children/2/children/0".
  for (const uint32_t i : item.at) {
    desc = &(*desc)["children"][i];
    pointer += "/children/" + std::to_string(i);
  }
  GameObject* parent = item.parent.get();
  // Only the root may lack a parent; for others an empty handle means it was destroyed between
  // calls.
  if (!item.at.empty() && !parent) throw ContentError("the object being built was destroyed");
  if (item.depth > SceneBuilder::kMaxNesting)
    ctx_->fail(pointer, "objects nested less than 64 deep (a template loop?)");
  if (!desc->is_object()) ctx_->fail(pointer, "an object description", *desc);
  if (desc->contains("template")) {
    // A template within: small ones only in practice, built whole.
    builder_.buildObject(*desc, parent, *ctx_, pointer, item.depth);
    return;
  }
  GameObject& o = builder_.buildOne(*desc, parent, *ctx_, pointer);
  if (item.at.empty()) {
    root_ = o.handle();
    o.setActive(false);
  }
  if (!desc->contains("children")) return;
  const json& kids = (*desc)["children"];
  if (!kids.is_array()) ctx_->fail(pointer + "/children", "an array of objects", kids);
  // Last child first on the stack, so the children are built in order, each whole before
  // the next, as a single pass would.
  for (size_t i = kids.size(); i-- > 0;) {
    Pending next{item.at, o.handle(), item.depth + 1};
    next.at.push_back(static_cast<uint32_t>(i));
    todo_.push_back(std::move(next));
  }
}

void StagedInstance::finish() {
  if (!root_) throw ContentError("the object being built was destroyed");
  GameObject& root = *root_.get();
  auto inRoot = [&root](std::string_view path) -> GameObject* {
    if (path.empty() || path == ".") return &root;
    return root.transform().find(path);
  };
  ctx_->setResolver(inRoot);
  ctx_->resolveAll();
  // The values and overrides of each instance over the template below it, innermost first,
  // as instantiating it in one go does.
  for (size_t i = chain_.size() - 1; i-- > 0;) {
    // With the chain A, B, C the root was built from C, so B is applied first and A last, and A's
    // values win.
    LoadContext ctx(world_, world_.content().pathOf("templates", chain_[i]));
    builder_.applyInstance(root, templateDocument(world_, chain_[i]), ctx, "");
    ctx.setResolver(inRoot);
    ctx.resolveAll();
  }
  // The values just applied may have made the root active, so this comes before advance() releases
  // the wakes.
  root.setActive(false);
  // Read after the instances had their chance to rename the root, and before the waiting name
  // replaces it.
  builtName_ = root.name();
  root.setName(name_);
  builder_.created_.clear();
  ctx_.reset();
  done_ = true;
}

bool StagedInstance::advance(int objects) {
  if (done_) return true;
  builder_.holdWakes();
  try {
    if (!begun_) begin();
    // A nested template counts as one object here, however many it holds.
    for (int n = 0; !todo_.empty() && (objects <= 0 || n < objects); ++n) buildNext();
    if (todo_.empty()) finish();
  } catch (const std::exception& e) {
    builder_.discard();
    root_.reset();
    todo_.clear();
    done_ = true;
    world_.log().error(fmt::format("could not build '{}' ahead: {}", chain_.front(), e.what()));
  }
  // Reached after a failure too, so the hold does not outlast the call.
  builder_.releaseWakes();
  return done_;
}

}  // namespace tv
