/*
 * Tests the helpers that examine objects by class, name and key, using small types registered
 * under the packages media and model. Single tests add field descriptions and a factory on top of
 * these registrations, and their fixture resets the caches afterwards, since that state is static.
 * The last test builds display trees and checks that stopping the children of a clip reaches
 * nested clips and masks as well.
 */
#include "core/reflect/ReflectionUtils.h"

#include <gtest/gtest.h>

#include "core/value/ClassName.h"
#include "core/reflect/ObjectUtil.h"
#include "core/reflect/TypeUtility.h"
#include "platform/Loop.h"
#include "platform/display/MovieClip.h"

namespace qx {
// Abstract, so it is never created; it is the interface that isImplementing is asked about.
class IReflectedStream : public Object {
public:
    virtual void play() = 0;
};
class ReflectedStream : public IReflectedStream {
public:
    void play() override {}
};
// Has no interface, which makes it the negative case for isImplementing. The tests of
// instantiation and descriptions use it too.
class ReflectedModel : public Object {};
}  // namespace qx

// Package and class together make the full name, here media.ReflectedStream, by which
// getClassFromName finds the type.
QX_REGISTER_CLASS(ReflectedStream, "media");
QX_REGISTER_CLASS(ReflectedModel, "model");
// A typeid tells nothing about base classes, so the relation has to be registered besides the C++
// inheritance.
QX_REGISTER_INTERFACE(ReflectedStream, IReflectedStream);

namespace qx {
namespace {

TEST(ReflectionUtilsTest, ClassIdentityAndInterfaces) {
    ReflectedStream stream;
    // Looked at through the base, so the lookup has to find the class of the object itself and not
    // that of the reference.
    const Object& asObject = stream;
    EXPECT_EQ(ReflectionUtils::getClassFromObj(asObject), std::type_index(typeid(ReflectedStream)));
    EXPECT_TRUE(ReflectionUtils::isImplementing(typeid(ReflectedStream), typeid(IReflectedStream)));
    EXPECT_FALSE(ReflectionUtils::isImplementing(typeid(ReflectedModel), typeid(IReflectedStream)));
    EXPECT_EQ(TypeUtility::getClassFromName("media.ReflectedStream"), std::type_index(typeid(ReflectedStream)));
    EXPECT_EQ(TypeUtility::getClassFromName("Nothing"), std::nullopt);
}

TEST(ReflectionUtilsTest, ValueCompare) {
    const Value x1 = Value::object({{"x", 1}});
    const Value x1y2 = Value::object({{"x", 1}, {"y", 2}});
    struct Case {
        Value a;
        Value b;
        bool equal;
    };
    // The order of the arguments matters: the keys of a are walked and looked up in b. Lists go
    // the same way, so {1, 2} matches {"1", 2, 3}. A number matches a text that reads as the same
    // number, 1 and "1" but not "x". A true result does not mean equal content: the nested objects
    // with n as "a" and as "b" pass.
    const Case cases[] = {
        {"a", "b", true},  // same kind, no keys
        {1, 2, true},
        {1, "1", true},
        {1, "x", false},
        {true, 1, true},
        {true, "true", false},
        {x1, x1y2, true},  // keys only in b are not looked at
        {x1y2, x1, false},
        {Value::object({{"x", "1"}}), x1, true},
        {Value::object({{"x", Value::object({{"n", "a"}})}}), Value::object({{"x", Value::object({{"n", "b"}})}}), true},
        {Value::object({{"x", "t"}}), Value::object({{"x", 5}}), false},
        {Value::list({1, 2}), Value::list({"1", 2, 3}), true},
        {Value::list({1, "a"}), Value::list({1, 2}), false},
        {nullptr, nullptr, true},
        {nullptr, x1, true},  // both objects; null has no keys
        {x1, nullptr, false},
        {"text", x1, false},
    };
    // The rows have no names, so the message prints both values to show which one failed.
    for (const auto& c : cases)
        EXPECT_EQ(ReflectionUtils::valueCompare(c.a, c.b), c.equal) << c.a.toText() << " / " << c.b.toText();
}

class TypeUtilityTest : public ::testing::Test {
protected:
    // Each test gets its own fixture object, so this runs after every one of them and keeps cached
    // lookups from reaching the next.
    ~TypeUtilityTest() override { TypeUtility::resetCaches(); }
};

TEST_F(TypeUtilityTest, ClassNames) {
    auto stream = std::make_shared<ReflectedStream>();
    EXPECT_EQ(TypeUtility::getShortClassName(Value(stream)), "ReflectedStream");
    EXPECT_EQ(TypeUtility::getObjectClassName(Value(stream)), "media.ReflectedStream");
    EXPECT_EQ(TypeUtility::getShortClassName(Value()), "null");
    EXPECT_EQ(TypeUtility::getShortClassName(Value("s")), "String");
    EXPECT_EQ(TypeUtility::getShortClassName(Value(3)), "int");
    EXPECT_EQ(TypeUtility::getShortClassName(Value(0.5)), "Number");
    EXPECT_EQ(TypeUtility::getShortClassName(Value::list()), "Array");
    EXPECT_EQ(TypeUtility::getClass(Value(stream)), std::type_index(typeid(ReflectedStream)));
    // A plain value has a class name but no class: 3 is called "int" above, yet getClass gives
    // nullopt, so callers must handle a name without a type.
    EXPECT_EQ(TypeUtility::getClass(Value(3)), std::nullopt);
}

TEST_F(TypeUtilityTest, InstantiateByName) {
    EXPECT_EQ(TypeUtility::instantiate("String"), Value(""));
    EXPECT_TRUE(TypeUtility::instantiate("Object").isObject());
    EXPECT_TRUE(TypeUtility::instantiate("Array").isList());
    EXPECT_NE(TypeUtility::instantiate("model.ReflectedModel").as<ReflectedModel>(), nullptr);
    // With true as the second argument, an unknown name gives a null value.
    EXPECT_TRUE(TypeUtility::instantiate("NoSuchClass", true).isNull());
    // The class has already been created by name above, so this also shows that a factory
    // registered later still takes over.
    TypeUtility::registerInstantiator("model.ReflectedModel", [] { return Value("made by the factory"); });
    EXPECT_EQ(TypeUtility::instantiate("model.ReflectedModel"), Value("made by the factory"));
}

TEST_F(TypeUtilityTest, DescriptionsFieldTypesAndKeys) {
    using P = ClassDescription::Property;
    using A = ClassDescription::Access;
    // total is described twice, as a read-only accessor of type Number and as a field of type int,
    // so the lookups below show which one wins. The last text of a property is its type hint, such
    // as Song for the entries of songs.
    TypeUtility::registerDescription(typeid(ReflectedModel), {P{"id", "String", A::Field, ""},
                                                              P{"score", "int", A::ReadWrite, ""},
                                                              P{"songs", "Array", A::ReadWrite, "Song"},
                                                              P{"total", "Number", A::ReadOnly, ""},
                                                              P{"total", "int", A::Field, ""}});
    auto model = std::make_shared<ReflectedModel>();
    EXPECT_EQ(TypeUtility::getFieldType(*model, "total"), "Number") << "the accessor first";
    EXPECT_EQ(TypeUtility::getFieldType(*model, "id"), "String");
    EXPECT_EQ(TypeUtility::getFieldType(*model, "missing"), std::nullopt);
    EXPECT_EQ(TypeUtility::getTypeHint(*model, "songs"), "Song");
    // A property described with an empty hint answers nullopt, not an empty text.
    EXPECT_EQ(TypeUtility::getTypeHint(*model, "score"), std::nullopt);
    EXPECT_FALSE(TypeUtility::isDynamic(Value(model)));
    EXPECT_TRUE(TypeUtility::isDynamic(Value::object()));
    // Writable accessors come first and fields after them, each in the order described. The
    // read-only total is skipped; the total at the end is the field, otherwise it would stand
    // before id.
    EXPECT_EQ(ObjectUtil::getSimpleKeys(Value(model)), (std::vector<std::string>{"score", "songs", "id", "total"}));

    const auto description = TypeUtility::getClassDescription("model.ReflectedModel");
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description, TypeUtility::getTypeDescription(*model)) << "cached by full name";
    EXPECT_EQ(description->shortName, "ReflectedModel");
    EXPECT_EQ(TypeUtility::getClassDescription("no.Such"), nullptr);
}

TEST(ObjectUtilTest, KeysAndValues) {
    const Value o = Value::object({{"b", 1}, {"a", 2}});
    // Keys keep the order in which they were put in: b came before a, so sorted keys would fail
    // here. The {1, 2} from toArray below rests on the same order.
    EXPECT_EQ(ObjectUtil::getSimpleKeys(o), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(ObjectUtil::getKeys(Value::list({"x", "y"})), Value::list({0, 1}));
    EXPECT_EQ(ObjectUtil::countKeys(o), 2u);
    // A value that cannot have keys counts as 0 and does not fail.
    EXPECT_EQ(ObjectUtil::countKeys(Value(5)), 0u);
    EXPECT_EQ(ObjectUtil::objectWithKeys({"E1", "E2"}), Value::object({{"E1", true}, {"E2", true}}));
    const Value values = ObjectUtil::toArray(o);
    EXPECT_EQ(values, Value::list({1, 2}));
    const Value list = Value::list({1});
    // Equal content would not be enough here: sameAs asks for identity, so a caller can change the
    // result without touching the source.
    EXPECT_FALSE(ObjectUtil::toArray(list).sameAs(list)) << "a new list";
}

// A playing clip of three frames.
MovieClipPtr playingClip(const std::string& name) {
    auto clip = std::make_shared<MovieClip>();
    clip->setName(name);
    // More than one frame, so that a clip left running has somewhere to go when the loop advances.
    clip->setTotalFrames(3);
    clip->begin();
    return clip;
}

TEST(ReflectionUtilsTest, StopChildrenStopsEveryNestedClipAndTheMasks) {
    // Declared first and therefore destroyed last, after the clips that play on its loop.
    LoopScope scope;
    // root > (wrapper > inner > deep), masked by a container that holds a clip; a shape sibling.
    auto root = playingClip("root");
    // A plain Sprite between two clips: the walk must go down through containers that cannot play
    // themselves.
    auto wrapper = root->addChild(std::make_shared<Sprite>());
    auto inner = wrapper->addChild(playingClip("inner"));
    auto deep = inner->addChild(playingClip("deep"));
    auto maskHolder = std::make_shared<Sprite>();
    auto maskClip = maskHolder->addChild(playingClip("maskClip"));
    maskClip->graphics().beginFill(0);
    maskClip->graphics().drawRect(0, 0, 10, 10);
    // The holder is no child of root, so its clip can be reached only by following the mask.
    root->setMask(maskHolder);
    // Attached to nothing, so it must keep playing; stopping every clip there is would be wrong.
    auto untouched = playingClip("outside");

    ReflectionUtils::stopChildren(*root);
    // root is in the list as well: the call also stops the clip it is given.
    for (const auto& clip : {root, inner, deep, maskClip}) EXPECT_FALSE(clip->isPlaying()) << clip->name();
    EXPECT_TRUE(untouched->isPlaying());
    // Time passes to show that the clip really stands still, beyond what isPlaying reports.
    scope.loop().advance(100);
    EXPECT_EQ(deep->currentFrame(), 1);

    // Two containers that mask each other are each visited once.
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    auto clipInB = b->addChild(playingClip("inB"));
    a->setMask(b);
    b->setMask(a);
    // The masks lead from a to b and back again, so a walk that did not remember where it had been
    // would never end. The clip in b is reached through the mask alone.
    ReflectionUtils::stopChildren(*a);
    EXPECT_FALSE(clipInB->isPlaying());
    a->setMask(nullptr);  // the pair holds itself otherwise
}

}  // namespace
}  // namespace qx
