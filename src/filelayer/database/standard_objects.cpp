/*
 * Brings a drawing's objects into one tree below the root dictionary. completeObjectTree first has
 * the supply and file functions add missing branches and list stray objects; then OwnerWalk
 * follows the owning references, sets the owners and erases what it did not reach. Anything to be
 * kept therefore has to be listed or owned before the walk. Names within a dictionary are compared
 * without regard to case. The root dictionary must already be at position 0 and the space blocks
 * in place, as supplyStandardRecords leaves them.
 */
#include "filelayer/database/standard_objects.h"

#include "filelayer/database/standard_records.h"

#include <unordered_set>

namespace vexal {
namespace {

/// Adds entries to one dictionary under names that it does not have yet.
class Filer {
public:
    Filer(DrawingRecord& drawing, Handle dictionary)
        : body_(*asDictionary(drawing.objects.find(dictionary))) {
        for (const DictionaryEntry& entry : body_.entries) {
            names_.insert(upperCaseAscii(entry.name));
            listed_.insert(entry.handle, true);
        }
    }

    bool lists(Handle object) const { return listed_.contains(object); }

    /// With a number behind the name where that is taken. Returns the name that it got.
    std::string file(Handle object, const std::string& wanted, bool alwaysNumbered = false) {
        std::string name = alwaysNumbered ? wanted + std::to_string(++count_) : wanted;
        // The count is never reset, so a number once tried is not tried again, even for another
        // name. With IMAGE1 listed, the first stray filed as "Image" tries Image1, finds it taken
        // in upper case and gets Image2.
        while (!names_.insert(upperCaseAscii(name)).second)
            name = wanted + std::to_string(++count_);
        body_.entries.push_back({name, object});
        listed_.insert(object, true);
        return name;
    }

private:
    DictionaryBody& body_;
    std::unordered_set<std::string> names_;
    HandleMap<bool> listed_;
    std::size_t count_ = 0;
};

/// The entry `name` of a dictionary. Unless that is an object like `body`, it is made anew.
template <typename Body>
Handle supplyEntry(DrawingRecord& drawing, Handle dictionary, std::string_view name, Body body) {
    // This reference is used again after addObject, so the table must not move its objects as it
    // grows.
    DictionaryBody& parent = *asDictionary(drawing.objects.find(dictionary));
    const Handle found = findDictionaryEntry(parent, name);
    // An entry that leads back to the root is refused even where the type fits, as the root cannot
    // be a branch of itself.
    if (getObjectBody<Body>(drawing, found) && found != rootDictionary(drawing))
        return found;
    // An entry of the wrong type goes, and with it any other of that name in whatever case. Only
    // the listing is removed here; the object stays until OwnerWalk finds whether something else
    // owns it.
    std::erase_if(parent.entries, [&](auto& entry) { return equalNamesNoCase(entry.name, name); });
    const Handle made = addObject(drawing, std::move(body), dictionary);
    parent.entries.push_back({std::string(name), made});
    return made;
}

Handle supplyDictionary(DrawingRecord& drawing, std::string_view name) {
    return supplyEntry(drawing, rootDictionary(drawing), name, DictionaryBody{});
}

template <typename Body>
bool hasObject(const DrawingRecord& drawing) {
    return std::ranges::any_of(drawing.objects, [](const Object& o) { return o.is<Body>(); });
}

/// Makes the dictionary `name` list every object of one type, and nothing else.
template <typename Body, typename File>
Handle fileAll(DrawingRecord& drawing, std::string_view name, File file) {
    const Handle dictionary = supplyDictionary(drawing, name);
    // Entries that lead nowhere or to another type go before the Filer is built, so their names
    // are free again.
    std::erase_if(asDictionary(drawing.objects.find(dictionary))->entries,
                  [&](auto& entry) { return !getObjectBody<Body>(drawing, entry.handle); });
    Filer filer(drawing, dictionary);
    // The callback runs inside this loop, so it may change the dictionary and the body but must
    // not add objects.
    for (Object& object : drawing.objects)
        if (Body* body = object.as<Body>(); body && !filer.lists(object.header.handle))
            file(filer, object.header.handle, *body);
    return dictionary;
}

void supplyMlineStyles(DrawingRecord& drawing) {
    const Handle dictionary = fileAll<MlineStyleRecord>(
        drawing, MLINE_STYLE_DICTIONARY, [](Filer& filer, Handle handle, MlineStyleRecord& style) {
            // Only an unlisted style is renamed, so that its own name and its key agree. One
            // without a name gets a bare number, such as "1".
            style.name = filer.file(handle, style.name, style.name.empty());
        });
    // Strays are filed first, so that an unlisted style already called STANDARD can take the key
    // and be found here, instead of a second one being made. A new one has two lines, half a unit
    // to either side.
    const Handle standard =
        supplyEntry(drawing, dictionary, STANDARD_NAME,
                    MlineStyleRecord{.name = "STANDARD", .elements = {{0.5}, {-0.5}}});
    const auto orStandard = [&](Handle& style) {
        if (!getObjectBody<MlineStyleRecord>(drawing, style))
            style = standard;
    };
    orStandard(drawing.header.cmlstyle);
    for (BlockHeader& block : drawing.blocks)
        for (Entity& entity : block.entities)
            if (auto* mline = entity.as<MlineBody>())
                orStandard(mline->style);
}

void supplyPlotStyles(DrawingRecord& drawing) {
    const Handle dictionary = supplyEntry(drawing, rootDictionary(drawing), PLOT_STYLE_DICTIONARY,
                                          DictionaryWithDefaultBody{});
    const Handle normal =
        supplyEntry(drawing, dictionary, NORMAL_PLOT_STYLE_NAME, PlaceholderBody{});
    const auto orNormal = [&](Handle& style) {
        if (!getObjectBody<PlaceholderBody>(drawing, style))
            style = normal;
    };
    orNormal(drawing.objects.find(dictionary)->as<DictionaryWithDefaultBody>()->defaultEntry);
    for (LayerRecord& layer : drawing.layers)
        orNormal(layer.plotStyle);
}

/// One that shows its space as the drawing did without it.
LayoutBody defaultLayout(const DrawingRecord& drawing, Handle block, std::int32_t tabOrder) {
    const DrawingHeader& header = drawing.header;
    const bool isModel = block == drawing.modelSpaceBlock;
    LayoutBody layout;
    layout.block = block;
    layout.tabOrder = isModel ? 0 : tabOrder;
    layout.plotFlags.clear(PlotFlag::ViewportsFirst);
    layout.plotFlags.set(PlotFlag::ModelLayout, isModel);
    layout.flags.set(LayoutFlag::PaperSpaceLinetypeScale, header.psltscale != 0);
    layout.limitsMin = isModel ? header.limmin : header.plimmin;
    layout.limitsMax = isModel ? header.limmax : header.plimmax;
    layout.extentsMin = isModel ? header.extmin : header.pextmin;
    layout.extentsMax = isModel ? header.extmax : header.pextmax;
    return layout;
}

/// The dictionary is filled afresh, because its keys must be the layouts' own names.
void supplyLayouts(DrawingRecord& drawing) {
    const Handle dictionary = supplyDictionary(drawing, LAYOUT_DICTIONARY);
    asDictionary(drawing.objects.find(dictionary))->entries.clear();
    Filer filer(drawing, dictionary);

    // Model space goes first, so it takes tab 0 and the key "Model" before a sheet can. A paper
    // layout also called Model then gets a number, as in "Model1", and a nameless one is numbered
    // at once, as in "Layout1".
    std::vector<BlockHeader*> spaces{drawing.blocks.find(drawing.modelSpaceBlock)};
    for (BlockHeader& block : drawing.blocks)
        if (isPaperSpace(drawing, block))
            spaces.push_back(&block);
    std::int32_t tabOrder = 0;
    for (BlockHeader* block : spaces) {
        if (!block->layout)
            block->layout = addObject(drawing, defaultLayout(drawing, block->handle, tabOrder));
        std::string& name = drawing.objects.find(block->layout)->as<LayoutBody>()->name;
        if (tabOrder++ == 0)
            name = "Model";
        name = filer.file(block->layout, name.empty() ? "Layout" : name, name.empty());
    }
}

/// An image and its definition are tied together by a reactor.
void supplyImageObjects(DrawingRecord& drawing) {
    fileAll<ImageDefBody>(drawing, IMAGE_DICTIONARY, [](Filer& filer, Handle handle, auto&) {
        filer.file(handle, "Image", true);
    });
    for (BlockHeader& block : drawing.blocks) {
        for (Entity& entity : block.entities) {
            auto* image = entity.as<ImageBody>();
            if (!image || getObjectBody<ImageDefReactorBody>(drawing, image->imageDefReactor))
                continue;
            // No owner is given here. OwnerWalk::claimFor hands the reactor to its image entity,
            // so images must be completed before the walk.
            image->imageDefReactor = addObject(drawing, ImageDefReactorBody{});
            drawing.objects.find(image->imageDef)
                ->header.editReactors()
                .push_back(image->imageDefReactor);
        }
    }
}

/// The engine heeds these wherever they are, so one that no dictionary lists must not get lost.
template <typename Body>
void fileVariables(DrawingRecord& drawing, std::string_view name) {
    const Handle root = rootDictionary(drawing);
    const auto found =
        std::ranges::find_if(drawing.objects, [](auto& o) { return o.template is<Body>(); });
    // Only the first object of the type is filed. completeObjectTree has already cleared the root
    // of entries that lead nowhere, so a name found here does stand for an object.
    if (found != drawing.objects.end() && !findDictionaryEntry(drawing, root, name))
        Filer(drawing, root).file(found->header.handle, std::string(name));
}

/// Walks down from the owners that are not objects. The first to claim an object owns it, and any
/// other that does loses its reference.
class OwnerWalk {
public:
    explicit OwnerWalk(DrawingRecord& drawing) : drawing_(drawing) {}

    void run() {
        Handle root = rootDictionary(drawing_);
        claim(root, {});
        // Everything below the root is claimed before the extension dictionaries of records and
        // entities, so an object listed in both stays with the root's tree.
        descend();
        forEachTable(drawing_, [this](auto& table) {
            claimExtension(table.control);
            for (Identity& record : table)
                claimExtension(record);
        });
        claimExtension(drawing_.byLayerLinetype);
        claimExtension(drawing_.byBlockLinetype);
        for (BlockHeader& block : drawing_.blocks)
            for (Entity& entity : block.entities)
                claimFor(entity);
        descend();
        // What is left was reached by no owning reference, which includes dictionaries that only
        // list each other.
        drawing_.objects.eraseIf(
            [this](const Object& object) { return !owned_.contains(object.header.handle); });
    }

private:
    Object* claim(Handle& reference, Handle owner) {
        Object* object = drawing_.objects.find(reference);
        // Refusing an object that is owned already also ends cycles: a dictionary that lists one
        // of its ancestors loses that handle, and the ancestor is not queued twice.
        if (!object || !owned_.insert(reference, true)) {
            reference = {};
            return nullptr;
        }
        object->header.owner = owner;
        unvisited_.push_back(object);
        return object;
    }

    void claimExtension(Identity& owner) {
        if (!getObjectBody<DictionaryBody>(drawing_, owner.extensionDictionary))
            owner.extensionDictionary = {};
        claim(owner.extensionDictionary, owner.handle);
    }

    void claimFor(Entity& entity) {
        claimExtension(entity.header);
        if (auto* image = entity.as<ImageBody>())
            claim(image->imageDefReactor, entity.header.handle);
    }

    void descend() {
        // The front stays in the queue while its children are appended behind it, so the walk goes
        // level by level without recursion, however deep the tree is.
        for (; !unvisited_.empty(); unvisited_.pop_front()) {
            Object& object = *unvisited_.front();
            claimExtension(object.header);
            if (DictionaryBody* dictionary = asDictionary(&object))
                claimEntries(*dictionary, object.header.handle);
            else if (auto* xrecord = object.as<XrecordBody>())
                claimItems(*xrecord, object.header.handle);
        }
    }

    /// A dictionary is also a reactor of what it lists.
    void claimEntries(DictionaryBody& dictionary, Handle owner) {
        for (DictionaryEntry& entry : dictionary.entries) {
            Object* member = claim(entry.handle, owner);
            if (member && std::ranges::count(member->header.reactors(), owner) == 0)
                member->header.editReactors().push_back(owner);
        }
    }

    void claimItems(XrecordBody& xrecord, Handle owner) {
        // Handles under other codes are left alone and keep nothing alive: an item with code 360
        // claims its object, one with 340 does not.
        constexpr int FIRST_OWNING_CODE = 350, LAST_OWNING_CODE = 369;
        for (XdataItem& item : xrecord.items)
            if (auto* handle = std::get_if<Handle>(&item.value))
                if (item.code >= FIRST_OWNING_CODE && item.code <= LAST_OWNING_CODE)
                    claim(*handle, owner);
    }

    DrawingRecord& drawing_;
    HandleMap<bool> owned_;
    // Addresses into drawing.objects. They hold because nothing is added during the walk and run
    // erases only once the queue is empty.
    std::deque<Object*> unvisited_;
};

}  // namespace

Handle findNamedObject(const DrawingRecord& drawing, std::string_view dictionary,
                       std::string_view name) {
    return findDictionaryEntry(
        drawing, findDictionaryEntry(drawing, rootDictionary(drawing), dictionary), name);
}

void completeObjectTree(DrawingRecord& drawing, FileVersion version) {
    // A layout counts only if its block names it in return. Where two layouts claim one block, the
    // one that the block does not name goes.
    drawing.objects.eraseIf([&](const Object& object) {
        const auto* layout = object.as<LayoutBody>();
        const BlockHeader* block = layout ? drawing.blocks.find(layout->block) : nullptr;
        return layout && (!block || block->layout != object.header.handle);
    });
    // No dictionary may stand in two places, or filling it for one would empty it for the other.
    HandleMap<bool> listed;
    std::erase_if(asDictionary(&drawing.objects[0])->entries, [&](const DictionaryEntry& entry) {
        return !drawing.objects.find(entry.handle) || !listed.insert(entry.handle, true);
    });

    fileAll<GroupBody>(drawing, GROUP_DICTIONARY,
                       [](Filer& filer, Handle handle, GroupBody& group) {
                           group.unnamed = true;
                           filer.file(handle, "*A", true);
                       });
    supplyMlineStyles(drawing);
    if (version >= FileVersion::AC1015) {
        supplyDictionary(drawing, PLOT_SETTINGS_DICTIONARY);
        supplyPlotStyles(drawing);
    }
    // An older version gets layouts only where the drawing still has one after the erasure above.
    if (version >= FileVersion::AC1015 || hasObject<LayoutBody>(drawing))
        supplyLayouts(drawing);
    if (hasObject<ImageDefBody>(drawing))
        supplyImageObjects(drawing);
    fileVariables<RasterVariablesBody>(drawing, "ACAD_IMAGE_VARS");
    fileVariables<WipeoutVariablesBody>(drawing, "ACAD_WIPEOUT_VARS");
    OwnerWalk(drawing).run();
}

}  // namespace vexal
