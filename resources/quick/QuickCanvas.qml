// The preview canvas scene.
//
// Draws the composition from the layer model `quickLayerModel` (one delegate
// per visual clip) and talks to the program only through the bridge
// `quickCanvasBridge`: pointer gestures are previewed here and committed
// through the bridge's slots.  Both context properties may be null while
// the scene is torn down, so every binding tolerates null.

import QtQuick
import QtMultimedia

Item {
    id: root

    readonly property var bridge: typeof quickCanvasBridge !== "undefined" ? quickCanvasBridge : null
    readonly property var layerModel: typeof quickLayerModel !== "undefined" ? quickLayerModel : null
    readonly property int canvasWidth: bridge ? Math.max(16, bridge.canvasWidth) : 1280
    readonly property int canvasHeight: bridge ? Math.max(16, bridge.canvasHeight) : 720
    readonly property real fitScale: Math.max(0.0001, Math.min((width - 12) / canvasWidth, (height - 12) / canvasHeight))
    readonly property real viewZoom: bridge ? bridge.viewZoom : 1.0
    readonly property real snapThreshold: 8 / Math.max(0.0001, fitScale * viewZoom)

    // The longest side of any picture the scene draws into (a shape's
    // raster, an effect's or a shadow's texture).  A layer may be scaled far
    // beyond the canvas; what is drawn of it stays within this size and is
    // stretched, so no grab or frame ever asks for gigabytes.
    readonly property int maxTextureSide: 4096
    // A texture size of at most maxTextureSide on its longer side, keeping
    // the aspect of width x height; at least 2 x 2.
    function boundedTextureSize(width, height) {
        var w = Math.max(1, width), h = Math.max(1, height)
        var k = Math.min(1, maxTextureSide / Math.max(w, h))
        return Qt.size(Math.max(2, Math.round(w * k)), Math.max(2, Math.round(h * k)))
    }

    Rectangle {
        anchors.fill: parent
        color: "#1e1e1e"
    }

    // Wheel zoom, middle-button pan and a press on the empty canvas.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.MiddleButton
        property point lastPan: Qt.point(0, 0)
        onPressed: function(mouse) {
            if (mouse.button === Qt.MiddleButton) {
                lastPan = Qt.point(mouse.x, mouse.y)
            } else if (root.bridge) {
                root.bridge.clearSelection()
            }
        }
        onPositionChanged: function(mouse) {
            if ((mouse.buttons & Qt.MiddleButton) && root.bridge) {
                root.bridge.panViewBy(mouse.x - lastPan.x, mouse.y - lastPan.y)
                lastPan = Qt.point(mouse.x, mouse.y)
            }
        }
        onDoubleClicked: function(mouse) {
            if (mouse.button === Qt.MiddleButton && root.bridge) root.bridge.resetViewPan()
        }
        onWheel: function(wheel) {
            if ((wheel.modifiers & Qt.ControlModifier) && root.bridge) {
                root.bridge.adjustViewZoom(wheel.angleDelta.y)
                wheel.accepted = true
            } else {
                wheel.accepted = false
            }
        }
    }

    Item {
        id: canvasFrame
        width: root.canvasWidth
        height: root.canvasHeight
        x: (root.width - width) / 2 + (root.bridge ? root.bridge.viewPanX : 0)
        y: (root.height - height) / 2 + (root.bridge ? root.bridge.viewPanY : 0)
        transformOrigin: Item.Center
        scale: root.fitScale * root.viewZoom
        clip: true

        // Below every layer and backdrop whatever their stacking values.
        Rectangle {
            anchors.fill: parent
            z: -1000000
            color: root.bridge ? root.bridge.backgroundColor : "#000000"
        }

        // Background blur of picture layers: the layer's own picture scaled
        // to cover the whole canvas and blurred, just beneath the layer.  The
        // blur comes from rendering the picture into a small texture that is
        // drawn smoothly scaled up; a stronger blur uses a smaller texture.
        Repeater {
            model: root.layerModel

            delegate: Item {
                required property int index
                required property string kind
                required property bool backgroundBlurEnabled
                required property real backgroundBlurStrength
                required property bool layerVisible
                required property real layerOpacity
                required property real zIndex
                required property real layerWidth
                required property real layerHeight
                readonly property Item layerDelegate: layerRepeater.count > index ? layerRepeater.itemAt(index) : null
                readonly property bool shown: backgroundBlurEnabled && layerVisible && !!layerDelegate
                                              && (kind === "video" || kind === "image")
                readonly property real cover: Math.max(width / Math.max(1, layerWidth), height / Math.max(1, layerHeight))
                readonly property real shrink: 1 - 0.95 * Math.max(0, Math.min(1, backgroundBlurStrength))
                objectName: "backdrop"
                visible: shown
                z: zIndex - 0.5
                opacity: layerOpacity
                width: canvasFrame.width
                height: canvasFrame.height

                ShaderEffectSource {
                    anchors.centerIn: parent
                    width: parent.layerWidth * parent.cover
                    height: parent.layerHeight * parent.cover
                    sourceItem: parent.shown ? parent.layerDelegate.contentItem : null
                    textureSize: Qt.size(Math.max(2, Math.round(64 * parent.shrink)), Math.max(2, Math.round(36 * parent.shrink)))
                    smooth: true
                    live: true
                }
            }
        }

        Repeater {
            id: layerRepeater
            model: root.layerModel

            delegate: Item {
                id: layerItem

                required property string layerId
                required property string kind
                required property real layerX
                required property real layerY
                required property real layerWidth
                required property real layerHeight
                required property real sourceWidth
                required property real sourceHeight
                required property int cropLeft
                required property int cropTop
                required property int cropRight
                required property int cropBottom
                required property real layerOpacity
                required property bool layerVisible
                required property real layerRotation
                required property bool flipHorizontal
                required property bool flipVertical
                required property real anchorX
                required property real anchorY
                required property real colorBrightness
                required property real colorContrast
                required property real colorSaturation
                required property real colorTemperature
                required property real colorTint
                required property bool chromaKeyEnabled
                required property string chromaKeyColor
                required property real chromaKeySimilarity
                required property real chromaKeySmoothness
                required property real chromaKeySpill
                required property bool backgroundBlurEnabled
                required property real backgroundBlurStrength
                required property bool dropShadowEnabled
                required property real dropShadowOpacity
                required property real dropShadowBlur
                required property real dropShadowOffsetX
                required property real dropShadowOffsetY
                required property bool perspectiveEnabled
                required property real perspectiveTlX
                required property real perspectiveTlY
                required property real perspectiveTrX
                required property real perspectiveTrY
                required property real perspectiveBlX
                required property real perspectiveBlY
                required property real perspectiveBrX
                required property real perspectiveBrY
                required property var perspectiveMatrix
                required property int transformRevision
                required property real zIndex
                required property bool selected
                required property bool primarySelected
                required property bool aspectLocked
                required property bool locked
                required property string imageUrl
                required property string thumbnailUrl
                required property bool useThumbnail
                required property string stillUrl
                required property bool useStill
                required property string textValue
                required property string textVerticalAlignment
                required property string textBackgroundColor
                required property string textImageUrl
                required property string textShadowUrl
                required property int textImageWidth
                required property int textImageHeight
                required property real textBlockHeight
                required property int textPadding
                required property real textBackgroundOpacity
                required property string matteColor
                required property string shapeType
                required property bool shapeFillEnabled
                required property string shapeFillColor
                required property bool shapeStrokeEnabled
                required property string shapeStrokeColor
                required property real shapeStrokeWidth
                required property real shapeCornerRadius
                required property bool cropMode
                required property var playerObject

                // Transient values of a running gesture; dropped when the
                // row's transform revision changes.
                property bool dragging: false
                property real dragX: layerX
                property real dragY: layerY
                property real dragWidth: layerWidth
                property real dragHeight: layerHeight
                property real dragRotation: layerRotation
                property real dragAnchorX: anchorX
                property real dragAnchorY: anchorY
                readonly property real shownWidth: dragging ? dragWidth : layerWidth
                readonly property real shownHeight: dragging ? dragHeight : layerHeight
                readonly property real shownRotation: dragging ? dragRotation : layerRotation
                readonly property real shownAnchorX: dragging ? dragAnchorX : anchorX
                readonly property real shownAnchorY: dragging ? dragAnchorY : anchorY
                readonly property real handleSize: 12 / Math.max(0.0001, canvasFrame.scale)
                readonly property Item contentItem: content
                readonly property bool showHandles: selected && interactive && !cropMode && !!root.bridge

                function beginGesture() {
                    dragX = layerX
                    dragY = layerY
                    dragWidth = layerWidth
                    dragHeight = layerHeight
                    dragRotation = layerRotation
                    dragAnchorX = anchorX
                    dragAnchorY = anchorY
                    dragging = true
                }

                onTransformRevisionChanged: dragging = false

                readonly property real scaleX: shownWidth / Math.max(1, sourceWidth)
                readonly property real scaleY: shownHeight / Math.max(1, sourceHeight)
                readonly property real visibleX: cropLeft * scaleX
                readonly property real visibleY: cropTop * scaleY
                readonly property real visibleWidth: Math.max(1, sourceWidth - cropLeft - cropRight) * scaleX
                readonly property real visibleHeight: Math.max(1, sourceHeight - cropTop - cropBottom) * scaleY
                readonly property bool interactive: !locked && layerVisible && layerOpacity > 0.005

                x: dragging ? dragX : layerX
                y: dragging ? dragY : layerY
                width: shownWidth
                height: shownHeight
                z: zIndex
                visible: layerVisible
                opacity: layerOpacity
                transform: [
                    Scale {
                        origin.x: layerItem.visibleX + layerItem.visibleWidth * layerItem.shownAnchorX
                        origin.y: layerItem.visibleY + layerItem.visibleHeight * layerItem.shownAnchorY
                        xScale: layerItem.flipHorizontal ? -1 : 1
                        yScale: layerItem.flipVertical ? -1 : 1
                    },
                    Rotation {
                        origin.x: layerItem.visibleX + layerItem.visibleWidth * layerItem.shownAnchorX
                        origin.y: layerItem.visibleY + layerItem.visibleHeight * layerItem.shownAnchorY
                        angle: layerItem.shownRotation
                    }
                ]

                // Drop shadow of a picture layer: the content as a black
                // silhouette (the colour shader at contrast, brightness and
                // saturation -1) offset below it.  Text layers carry their own
                // shadow raster.  The blur radius shrinks the texture the
                // silhouette is drawn from, which the smooth scaling softens.
                readonly property real shadowPad: dropShadowEnabled ? Math.max(0, dropShadowBlur) : 0
                ShaderEffectSource {
                    id: shadowSource
                    sourceItem: layerItem.dropShadowEnabled && layerItem.kind !== "text" ? contentSource : null
                    // Transparent margins of the blur radius let the softened
                    // edge spread beyond the layer's outline.
                    sourceRect: Qt.rect(-layerItem.shadowPad, -layerItem.shadowPad,
                                        layerItem.visibleWidth + 2 * layerItem.shadowPad,
                                        layerItem.visibleHeight + 2 * layerItem.shadowPad)
                    textureSize: root.boundedTextureSize(
                                     (layerItem.visibleWidth + 2 * layerItem.shadowPad) / Math.max(1, layerItem.dropShadowBlur / 2),
                                     (layerItem.visibleHeight + 2 * layerItem.shadowPad) / Math.max(1, layerItem.dropShadowBlur / 2))
                    smooth: true
                    live: true
                    visible: false
                }
                ShaderEffect {
                    x: layerItem.visibleX + layerItem.dropShadowOffsetX - layerItem.shadowPad
                    y: layerItem.visibleY + layerItem.dropShadowOffsetY - layerItem.shadowPad
                    width: layerItem.visibleWidth + 2 * layerItem.shadowPad
                    height: layerItem.visibleHeight + 2 * layerItem.shadowPad
                    visible: layerItem.dropShadowEnabled && layerItem.kind !== "text"
                    opacity: layerItem.dropShadowOpacity
                    // The warp is defined on the visible box; the margin moves
                    // its origin by the pad.
                    transform: [
                        Translate { x: -layerItem.shadowPad; y: -layerItem.shadowPad },
                        Matrix4x4 {
                            matrix: layerItem.perspectiveEnabled && layerItem.perspectiveMatrix ? layerItem.perspectiveMatrix : Qt.matrix4x4()
                        },
                        Translate { x: layerItem.shadowPad; y: layerItem.shadowPad }
                    ]
                    property variant source: shadowSource
                    property real brightness: -1.0
                    property real contrast: -1.0
                    property real saturation: -1.0
                    property real temperature: 0.0
                    property real tint: 0.0
                    property real keyEnabled: layerItem.chromaKeyEnabled ? 1.0 : 0.0
                    property real similarity: layerItem.chromaKeySimilarity
                    property real smoothness: layerItem.chromaKeySmoothness
                    property real spill: 0.0
                    property color keyColor: layerItem.chromaKeyColor
                    vertexShader: "ColorAdjust.vert.qsb"
                    fragmentShader: "ColorAdjust.frag.qsb"
                }

                // The visible (cropped) part of the layer.
                Item {
                    id: visibleBox
                    x: layerItem.visibleX
                    y: layerItem.visibleY
                    width: layerItem.visibleWidth
                    height: layerItem.visibleHeight
                    clip: true
                    transform: Matrix4x4 {
                        matrix: layerItem.perspectiveEnabled && layerItem.perspectiveMatrix ? layerItem.perspectiveMatrix : Qt.matrix4x4()
                    }

                    Item {
                        id: content
                        x: -layerItem.visibleX
                        y: -layerItem.visibleY
                        width: layerItem.shownWidth
                        height: layerItem.shownHeight

                        // A shown thumbnail or still takes the place of the
                        // video frame once its picture is decoded.  Drawn
                        // over the frame instead, both would take the
                        // layer's opacity, and a half-transparent layer
                        // would show its picture over its own frame.
                        readonly property bool videoCovered: thumbnailPicture.covers || stillPicture.covers

                        VideoOutput {
                            id: videoOutput
                            anchors.fill: parent
                            visible: layerItem.kind === "video" && !!layerItem.playerObject && !content.videoCovered
                            fillMode: VideoOutput.Stretch
                            Component.onCompleted: {
                                if (root.bridge) root.bridge.watchVideoSink(layerItem.layerId, videoSink)
                                layerItem.attachPlayer()
                            }
                        }

                        Image {
                            anchors.fill: parent
                            visible: layerItem.kind === "image" && layerItem.imageUrl !== ""
                            source: layerItem.kind === "image" ? layerItem.imageUrl : ""
                            asynchronous: true
                            cache: false
                            fillMode: Image.Stretch
                        }

                        Image {
                            id: thumbnailPicture
                            readonly property bool covers: visible && status === Image.Ready
                            anchors.fill: parent
                            visible: layerItem.useThumbnail && layerItem.thumbnailUrl !== ""
                            source: layerItem.useThumbnail ? layerItem.thumbnailUrl : ""
                            asynchronous: true
                            cache: false
                        }

                        Image {
                            id: stillPicture
                            readonly property bool covers: visible && status === Image.Ready
                            anchors.fill: parent
                            visible: layerItem.useStill && layerItem.stillUrl !== ""
                            source: layerItem.useStill ? layerItem.stillUrl : ""
                            asynchronous: true
                            cache: false
                        }

                        Rectangle {
                            anchors.fill: parent
                            visible: layerItem.kind === "color"
                            color: layerItem.matteColor
                        }

                        // Text: background, shadow raster, text raster.
                        Item {
                            anchors.fill: parent
                            visible: layerItem.kind === "text"
                            readonly property real textTop: {
                                var spare = Math.max(0, layerItem.shownHeight - layerItem.textBlockHeight)
                                if (layerItem.textVerticalAlignment === "center") return spare / 2
                                if (layerItem.textVerticalAlignment === "bottom") return spare
                                return 0
                            }
                            Rectangle {
                                anchors.fill: parent
                                color: layerItem.textBackgroundColor
                                opacity: layerItem.textBackgroundOpacity
                            }
                            Image {
                                x: -layerItem.textPadding + layerItem.dropShadowOffsetX
                                y: parent.textTop - layerItem.textPadding + layerItem.dropShadowOffsetY
                                width: layerItem.textImageWidth
                                height: layerItem.textImageHeight
                                visible: layerItem.dropShadowEnabled && layerItem.textShadowUrl !== ""
                                opacity: layerItem.dropShadowOpacity
                                // The same softening as the picture shadow.
                                layer.enabled: visible && layerItem.dropShadowBlur > 0.5
                                layer.smooth: true
                                layer.textureSize: root.boundedTextureSize(width / Math.max(1, layerItem.dropShadowBlur / 2),
                                                                           height / Math.max(1, layerItem.dropShadowBlur / 2))
                                source: layerItem.kind === "text" ? layerItem.textShadowUrl : ""
                                asynchronous: true
                                cache: false
                            }
                            Image {
                                x: -layerItem.textPadding
                                y: parent.textTop - layerItem.textPadding
                                width: layerItem.textImageWidth
                                height: layerItem.textImageHeight
                                source: layerItem.kind === "text" ? layerItem.textImageUrl : ""
                                asynchronous: true
                                cache: false
                            }
                        }

                        // The shape is painted in layer units onto a raster
                        // of at most maxTextureSide pixels, stretched to the
                        // layer's size.
                        Canvas {
                            id: shapeCanvas
                            objectName: "shapeCanvas"
                            readonly property real layerW: parent.width
                            readonly property real layerH: parent.height
                            readonly property real rasterScale: Math.min(1, root.maxTextureSide / Math.max(1, layerW, layerH))
                            width: Math.max(1, Math.round(layerW * rasterScale))
                            height: Math.max(1, Math.round(layerH * rasterScale))
                            transform: Scale {
                                xScale: shapeCanvas.layerW / Math.max(1, shapeCanvas.width)
                                yScale: shapeCanvas.layerH / Math.max(1, shapeCanvas.height)
                            }
                            visible: layerItem.kind === "shape"
                            property var style: [layerItem.shapeType, layerItem.shapeFillEnabled, layerItem.shapeFillColor,
                                                 layerItem.shapeStrokeEnabled, layerItem.shapeStrokeColor,
                                                 layerItem.shapeStrokeWidth, layerItem.shapeCornerRadius, width, height,
                                                 layerW, layerH]
                            onStyleChanged: requestPaint()
                            onPaint: {
                                var ctx = getContext("2d")
                                ctx.reset()
                                ctx.scale(shapeCanvas.width / Math.max(1, layerW), shapeCanvas.height / Math.max(1, layerH))
                                // Below, the layer's own size: the strokes keep their width in layer units.
                                var width = layerW, height = layerH
                                var kind = layerItem.shapeType
                                var lineLike = kind === "line" || kind === "arrow"
                                var w = Math.max(0.5, layerItem.shapeStrokeWidth)
                                var stroked = lineLike || layerItem.shapeStrokeEnabled
                                var inset = stroked ? w / 2 : 0
                                var bw = width - 2 * inset, bh = height - 2 * inset
                                if (bw <= 0 || bh <= 0) return
                                ctx.lineWidth = w
                                ctx.lineCap = "round"
                                ctx.lineJoin = "round"
                                ctx.strokeStyle = layerItem.shapeStrokeColor
                                ctx.fillStyle = layerItem.shapeFillColor
                                var cy = height / 2
                                ctx.beginPath()
                                if (kind === "ellipse") {
                                    ctx.ellipse(inset, inset, bw, bh)
                                } else if (kind === "rounded_rectangle") {
                                    var r = Math.min(bw, bh) * Math.max(0, Math.min(50, layerItem.shapeCornerRadius)) / 100
                                    ctx.roundedRect(inset, inset, bw, bh, r, r)
                                } else if (kind === "line" || kind === "arrow") {
                                    var left = inset, right = width - inset
                                    var head = Math.max(w * 2.5, Math.min(width * 0.28, height * 0.72))
                                    ctx.moveTo(left, cy)
                                    ctx.lineTo(kind === "arrow" ? Math.max(left, right - head * 0.72) : right, cy)
                                    ctx.stroke()
                                    if (kind === "arrow") {
                                        var half = Math.max(w * 1.4, Math.min(height * 0.36, head * 0.55))
                                        ctx.beginPath()
                                        ctx.moveTo(right, cy)
                                        ctx.lineTo(right - head, cy - half)
                                        ctx.lineTo(right - head, cy + half)
                                        ctx.closePath()
                                        ctx.fillStyle = layerItem.shapeStrokeColor
                                        ctx.fill()
                                    }
                                    return
                                } else {
                                    ctx.rect(inset, inset, bw, bh)
                                }
                                if (layerItem.shapeFillEnabled) ctx.fill()
                                if (stroked) ctx.stroke()
                            }
                        }
                    }

                    // Colour adjustment and chroma key over the content.
                    ShaderEffectSource {
                        id: contentSource
                        objectName: "contentSource"
                        anchors.fill: parent
                        sourceItem: content
                        textureSize: root.boundedTextureSize(layerItem.visibleWidth * (Screen.devicePixelRatio || 1),
                                                             layerItem.visibleHeight * (Screen.devicePixelRatio || 1))
                        sourceRect: Qt.rect(layerItem.visibleX, layerItem.visibleY, layerItem.visibleWidth, layerItem.visibleHeight)
                        hideSource: colorEffect.visible
                        live: true
                        visible: false
                    }
                    ShaderEffect {
                        id: colorEffect
                        anchors.fill: parent
                        visible: layerItem.kind !== "text" && (layerItem.chromaKeyEnabled || layerItem.colorBrightness !== 0
                                 || layerItem.colorContrast !== 0 || layerItem.colorSaturation !== 0
                                 || layerItem.colorTemperature !== 0 || layerItem.colorTint !== 0)
                        property variant source: contentSource
                        property real brightness: layerItem.colorBrightness
                        property real contrast: layerItem.colorContrast
                        property real saturation: layerItem.colorSaturation
                        property real temperature: layerItem.colorTemperature
                        property real tint: layerItem.colorTint
                        property real keyEnabled: layerItem.chromaKeyEnabled ? 1.0 : 0.0
                        property real similarity: layerItem.chromaKeySimilarity
                        property real smoothness: layerItem.chromaKeySmoothness
                        property real spill: layerItem.chromaKeySpill
                        property color keyColor: layerItem.chromaKeyColor
                        vertexShader: "ColorAdjust.vert.qsb"
                        fragmentShader: "ColorAdjust.frag.qsb"
                    }
                }

                function attachPlayer() {
                    if (!playerObject || kind !== "video") return
                    if (root.bridge) root.bridge.attachPlayerOutput(playerObject, videoOutput)
                    else playerObject.videoOutput = videoOutput
                }
                onPlayerObjectChanged: attachPlayer()
                onLayerIdChanged: if (root.bridge) root.bridge.watchVideoSink(layerId, videoOutput.videoSink)


                // Selection frame.
                Rectangle {
                    x: layerItem.visibleX
                    y: layerItem.visibleY
                    width: layerItem.visibleWidth
                    height: layerItem.visibleHeight
                    color: "transparent"
                    visible: layerItem.selected && !layerItem.cropMode
                    border.width: 2 / Math.max(0.0001, canvasFrame.scale)
                    border.color: layerItem.primarySelected ? "#38bdf8" : "#93c5fd"
                }

                // Crop editor: a yellow frame around the visible box.
                Rectangle {
                    x: layerItem.visibleX
                    y: layerItem.visibleY
                    width: layerItem.visibleWidth
                    height: layerItem.visibleHeight
                    color: "transparent"
                    visible: layerItem.cropMode
                    border.width: 2 / Math.max(0.0001, canvasFrame.scale)
                    border.color: "#facc15"
                    id: cropFrame
                    focus: layerItem.cropMode
                    // Enter and Escape reach the crop editor as soon as crop
                    // mode starts (the canvas gives the window the focus).
                    onVisibleChanged: if (visible) forceActiveFocus()
                    Component.onCompleted: if (visible) forceActiveFocus()
                    Keys.onReturnPressed: if (root.bridge) root.bridge.finishCrop(true)
                    Keys.onEnterPressed: if (root.bridge) root.bridge.finishCrop(true)
                    Keys.onEscapePressed: if (root.bridge) root.bridge.finishCrop(false)

                    MouseArea {
                        anchors.fill: parent
                        enabled: layerItem.cropMode
                        property point start: Qt.point(0, 0)
                        property var startCrop: [0, 0, 0, 0]
                        onPressed: function(mouse) {
                            start = mapToItem(layerItem, mouse.x, mouse.y)
                            startCrop = [layerItem.cropLeft, layerItem.cropTop, layerItem.cropRight, layerItem.cropBottom]
                        }
                        onPositionChanged: function(mouse) {
                            if (!root.bridge) return
                            var p = mapToItem(layerItem, mouse.x, mouse.y)
                            var dx = Math.round((p.x - start.x) / Math.max(0.0001, layerItem.scaleX))
                            var dy = Math.round((p.y - start.y) / Math.max(0.0001, layerItem.scaleY))
                            var left = startCrop[0], top = startCrop[1]
                            var edge = 0.25
                            if (start.x - layerItem.visibleX < layerItem.visibleWidth * edge) left = Math.max(0, startCrop[0] + dx)
                            if (start.y - layerItem.visibleY < layerItem.visibleHeight * edge) top = Math.max(0, startCrop[1] + dy)
                            var right = startCrop[2], bottom = startCrop[3]
                            if (start.x - layerItem.visibleX > layerItem.visibleWidth * (1 - edge)) right = Math.max(0, startCrop[2] - dx)
                            if (start.y - layerItem.visibleY > layerItem.visibleHeight * (1 - edge)) bottom = Math.max(0, startCrop[3] - dy)
                            root.bridge.requestCrop(layerItem.layerId, left, top, right, bottom)
                        }
                        onDoubleClicked: if (root.bridge) root.bridge.finishCrop(true)
                    }
                }

                // Move, select, context menu and double click.
                MouseArea {
                    x: layerItem.visibleX
                    y: layerItem.visibleY
                    width: layerItem.visibleWidth
                    height: layerItem.visibleHeight
                    enabled: layerItem.interactive && !layerItem.cropMode
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    property point pressCanvas: Qt.point(0, 0)
                    property point pressLayer: Qt.point(0, 0)
                    onPressed: function(mouse) {
                        if (!root.bridge) return
                        if (mouse.button === Qt.RightButton) {
                            var p = mapToItem(root, mouse.x, mouse.y)
                            root.bridge.requestContextMenu(layerItem.layerId, p.x, p.y)
                            return
                        }
                        root.bridge.selectLayer(layerItem.layerId, mouse.modifiers)
                        pressCanvas = mapToItem(canvasFrame, mouse.x, mouse.y)
                        pressLayer = Qt.point(layerItem.layerX, layerItem.layerY)
                        layerItem.beginGesture()
                    }
                    onPositionChanged: function(mouse) {
                        if (!layerItem.dragging || !root.bridge) return
                        var p = mapToItem(canvasFrame, mouse.x, mouse.y)
                        var dx = p.x - pressCanvas.x
                        var dy = p.y - pressCanvas.y
                        // Shift keeps the move on its dominant axis; Alt moves freely.
                        var lock = ""
                        if (mouse.modifiers & Qt.ShiftModifier) {
                            if (Math.abs(dx) >= Math.abs(dy)) { dy = 0; lock = "x" } else { dx = 0; lock = "y" }
                        }
                        var fullX = pressLayer.x + dx
                        var fullY = pressLayer.y + dy
                        var snapped = (mouse.modifiers & Qt.AltModifier)
                            ? {"x": fullX, "y": fullY, "guideX": -1, "guideY": -1}
                            : root.bridge.snapMove(layerItem.layerId, fullX, fullY, layerItem.visibleX, layerItem.visibleY,
                                                   layerItem.visibleWidth, layerItem.visibleHeight, root.snapThreshold, lock)
                        layerItem.dragX = snapped.x
                        layerItem.dragY = snapped.y
                        root.bridge.setGuides(snapped.guideX, snapped.guideY)
                    }
                    onReleased: function(mouse) {
                        if (!layerItem.dragging) return
                        layerItem.dragging = false
                        if (!root.bridge) return
                        root.bridge.setGuides(-1, -1)
                        if (Math.abs(layerItem.dragX - layerItem.layerX) > 0.001 || Math.abs(layerItem.dragY - layerItem.layerY) > 0.001)
                            root.bridge.commitGeometry(layerItem.layerId, layerItem.dragX, layerItem.dragY, layerItem.layerWidth, layerItem.layerHeight)
                    }
                    onDoubleClicked: if (root.bridge) root.bridge.requestDoubleClick(layerItem.layerId)
                }

                // Resize from just outside the bottom-right corner of the
                // visible box (the corner itself holds a perspective handle).
                // Video, image, colour and shape layers resize about their
                // anchor; text layers from the fixed visible top-left.
                Rectangle {
                    objectName: "resizeHandle"
                    visible: layerItem.showHandles
                    width: layerItem.handleSize
                    height: layerItem.handleSize
                    x: layerItem.visibleX + layerItem.visibleWidth + width / 2
                    y: layerItem.visibleY + layerItem.visibleHeight + height / 2
                    color: "#ffffff"
                    border.color: "#38bdf8"
                    border.width: 1 / Math.max(0.0001, canvasFrame.scale)

                    MouseArea {
                        anchors.fill: parent
                        enabled: parent.visible
                        property point pressCanvas: Qt.point(0, 0)
                        property real startVisibleWidth: 1
                        property real startVisibleHeight: 1
                        property real startVisibleX: 0
                        property real startVisibleY: 0
                        property point pivotCanvas: Qt.point(0, 0)
                        onPressed: function(mouse) {
                            layerItem.beginGesture()
                            pressCanvas = mapToItem(canvasFrame, mouse.x, mouse.y)
                            startVisibleWidth = layerItem.visibleWidth
                            startVisibleHeight = layerItem.visibleHeight
                            startVisibleX = layerItem.visibleX
                            startVisibleY = layerItem.visibleY
                            pivotCanvas = layerItem.mapToItem(canvasFrame,
                                startVisibleX + startVisibleWidth * layerItem.anchorX,
                                startVisibleY + startVisibleHeight * layerItem.anchorY)
                        }
                        onPositionChanged: function(mouse) {
                            if (!layerItem.dragging || !root.bridge) return
                            // The pointer's movement in canvas pixels, turned into
                            // the layer's own frame (the layer itself changes size
                            // during the drag, so its local coordinates would not do).
                            var p = mapToItem(canvasFrame, mouse.x, mouse.y)
                            var a = layerItem.layerRotation * Math.PI / 180
                            var cx = p.x - pressCanvas.x
                            var cy = p.y - pressCanvas.y
                            var dx = cx * Math.cos(a) + cy * Math.sin(a)
                            var dy = -cx * Math.sin(a) + cy * Math.cos(a)
                            if (layerItem.flipHorizontal) dx = -dx
                            if (layerItem.flipVertical) dy = -dy
                            var keep = layerItem.aspectLocked || (mouse.modifiers & Qt.ShiftModifier)
                            var ratio = startVisibleWidth / Math.max(0.0001, startVisibleHeight)
                            var anchored = layerItem.kind !== "text"
                            var snapped
                            if (anchored) {
                                var fx = Math.max(0.0001, 1 - layerItem.anchorX)
                                var fy = Math.max(0.0001, 1 - layerItem.anchorY)
                                snapped = root.bridge.snapAnchoredResize(layerItem.layerId, pivotCanvas.x, pivotCanvas.y,
                                    Math.max(1, startVisibleWidth + dx / fx), Math.max(1, startVisibleHeight + dy / fy),
                                    ratio, root.snapThreshold, keep, "", layerItem.anchorX, layerItem.anchorY)
                            } else {
                                snapped = root.bridge.snapResize(layerItem.layerId, layerItem.layerX + startVisibleX,
                                    layerItem.layerY + startVisibleY, Math.max(1, startVisibleWidth + dx),
                                    Math.max(1, startVisibleHeight + dy), ratio, root.snapThreshold, keep, "")
                            }
                            var w = snapped.width, h = snapped.height
                            if (keep) h = w / Math.max(0.0001, ratio)
                            var sx = w / Math.max(0.0001, startVisibleWidth)
                            var sy = h / Math.max(0.0001, startVisibleHeight)
                            layerItem.dragWidth = Math.max(20, layerItem.layerWidth * sx)
                            layerItem.dragHeight = Math.max(20, layerItem.layerHeight * sy)
                            if (anchored) {
                                layerItem.dragX = pivotCanvas.x - (startVisibleX + startVisibleWidth * layerItem.anchorX) * sx
                                layerItem.dragY = pivotCanvas.y - (startVisibleY + startVisibleHeight * layerItem.anchorY) * sy
                            } else {
                                layerItem.dragX = layerItem.layerX + startVisibleX - startVisibleX * sx
                                layerItem.dragY = layerItem.layerY + startVisibleY - startVisibleY * sy
                            }
                            root.bridge.setGuides(snapped.guideX, snapped.guideY)
                        }
                        onReleased: {
                            if (!layerItem.dragging) return
                            var x = layerItem.dragX, y = layerItem.dragY
                            var w = layerItem.dragWidth, h = layerItem.dragHeight
                            layerItem.dragging = false
                            if (!root.bridge) return
                            root.bridge.setGuides(-1, -1)
                            root.bridge.commitGeometry(layerItem.layerId, x, y, w, h)
                        }
                    }
                }

                // Rotation handle above the visible box's top edge.
                Rectangle {
                    objectName: "rotationHandle"
                    visible: layerItem.showHandles && layerItem.kind !== "text"
                    width: layerItem.handleSize
                    height: layerItem.handleSize
                    radius: width / 2
                    x: layerItem.visibleX + layerItem.visibleWidth / 2 - width / 2
                    y: layerItem.visibleY - 3 * layerItem.handleSize
                    color: "#38bdf8"

                    MouseArea {
                        anchors.fill: parent
                        enabled: parent.visible
                        property point pivotCanvas: Qt.point(0, 0)
                        property real startAngle: 0
                        onPressed: function(mouse) {
                            layerItem.beginGesture()
                            pivotCanvas = layerItem.mapToItem(canvasFrame,
                                layerItem.visibleX + layerItem.visibleWidth * layerItem.anchorX,
                                layerItem.visibleY + layerItem.visibleHeight * layerItem.anchorY)
                            var p = mapToItem(canvasFrame, mouse.x, mouse.y)
                            startAngle = Math.atan2(p.y - pivotCanvas.y, p.x - pivotCanvas.x) * 180 / Math.PI
                        }
                        onPositionChanged: function(mouse) {
                            if (!layerItem.dragging) return
                            var p = mapToItem(canvasFrame, mouse.x, mouse.y)
                            var angle = Math.atan2(p.y - pivotCanvas.y, p.x - pivotCanvas.x) * 180 / Math.PI
                            var rotation = layerItem.layerRotation + angle - startAngle
                            if (mouse.modifiers & Qt.ShiftModifier) rotation = Math.round(rotation / 15) * 15
                            layerItem.dragRotation = rotation
                        }
                        onReleased: {
                            if (!layerItem.dragging) return
                            var rotation = layerItem.dragRotation
                            layerItem.dragging = false
                            if (root.bridge && Math.abs(rotation - layerItem.layerRotation) > 0.0001)
                                root.bridge.commitRotation(layerItem.layerId, rotation)
                        }
                    }
                }

                // Anchor (pivot) handle, as fractions of the visible box.
                Rectangle {
                    objectName: "anchorHandle"
                    visible: layerItem.showHandles && layerItem.kind !== "text"
                    width: layerItem.handleSize
                    height: layerItem.handleSize
                    radius: width / 2
                    x: layerItem.visibleX + layerItem.visibleWidth * layerItem.shownAnchorX - width / 2
                    y: layerItem.visibleY + layerItem.visibleHeight * layerItem.shownAnchorY - height / 2
                    color: "transparent"
                    border.color: "#fbbf24"
                    border.width: 2 / Math.max(0.0001, canvasFrame.scale)

                    MouseArea {
                        anchors.fill: parent
                        enabled: parent.visible
                        onPressed: layerItem.beginGesture()
                        onPositionChanged: function(mouse) {
                            if (!layerItem.dragging) return
                            var p = mapToItem(layerItem, mouse.x, mouse.y)
                            layerItem.dragAnchorX = Math.max(0, Math.min(1, (p.x - layerItem.visibleX) / Math.max(0.0001, layerItem.visibleWidth)))
                            layerItem.dragAnchorY = Math.max(0, Math.min(1, (p.y - layerItem.visibleY) / Math.max(0.0001, layerItem.visibleHeight)))
                        }
                        onReleased: {
                            if (!layerItem.dragging) return
                            var ax = layerItem.dragAnchorX, ay = layerItem.dragAnchorY
                            layerItem.dragging = false
                            if (root.bridge) root.bridge.commitAnchor(layerItem.layerId, ax, ay)
                        }
                    }
                }

                // Four-corner perspective handles (light blue), offered only
                // while perspective editing is available.  Shift keeps a drag
                // horizontal or vertical.
                Repeater {
                    model: layerItem.showHandles && layerItem.kind !== "text" && root.bridge
                           && root.bridge.perspectiveEditingAvailable ? 4 : 0
                    delegate: Rectangle {
                        required property int index
                        readonly property var corners: [layerItem.perspectiveTlX, layerItem.perspectiveTlY,
                                                        layerItem.perspectiveTrX, layerItem.perspectiveTrY,
                                                        layerItem.perspectiveBlX, layerItem.perspectiveBlY,
                                                        layerItem.perspectiveBrX, layerItem.perspectiveBrY]
                        objectName: "perspectiveHandle" + index
                        width: layerItem.handleSize
                        height: layerItem.handleSize
                        radius: width / 2
                        color: "#7dd3fc"
                        x: layerItem.visibleX + corners[2 * index] * layerItem.visibleWidth - width / 2
                        y: layerItem.visibleY + corners[2 * index + 1] * layerItem.visibleHeight - height / 2

                        MouseArea {
                            anchors.fill: parent
                            property point pressLocal: Qt.point(0, 0)
                            property var startCorners: []
                            property var current: []
                            onPressed: function(mouse) {
                                pressLocal = mapToItem(layerItem, mouse.x, mouse.y)
                                startCorners = parent.corners.slice()
                                current = startCorners.slice()
                            }
                            onPositionChanged: function(mouse) {
                                if (!root.bridge || startCorners.length !== 8) return
                                var p = mapToItem(layerItem, mouse.x, mouse.y)
                                var dx = (p.x - pressLocal.x) / Math.max(0.0001, layerItem.visibleWidth)
                                var dy = (p.y - pressLocal.y) / Math.max(0.0001, layerItem.visibleHeight)
                                if (mouse.modifiers & Qt.ShiftModifier) {
                                    if (Math.abs(dx) > Math.abs(dy)) dy = 0
                                    else dx = 0
                                }
                                var values = startCorners.slice()
                                values[2 * index] = Math.max(0, Math.min(1, startCorners[2 * index] + dx))
                                values[2 * index + 1] = Math.max(0, Math.min(1, startCorners[2 * index + 1] + dy))
                                current = values
                                root.bridge.previewPerspective(layerItem.layerId, values[0], values[1], values[2],
                                                               values[3], values[4], values[5], values[6], values[7])
                            }
                            onReleased: {
                                if (!root.bridge || current.length !== 8) return
                                var v = current
                                root.bridge.commitPerspective(layerItem.layerId, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7])
                            }
                        }
                    }
                }
            }
        }

        // Group frame (light blue) around a multiple selection.
        Rectangle {
            z: 100000
            visible: root.bridge ? root.bridge.groupSelectionActive : false
            x: root.bridge ? root.bridge.groupX : 0
            y: root.bridge ? root.bridge.groupY : 0
            width: root.bridge ? root.bridge.groupWidth : 0
            height: root.bridge ? root.bridge.groupHeight : 0
            color: "transparent"
            border.width: 2 / Math.max(0.0001, canvasFrame.scale)
            border.color: "#7dd3fc"

            MouseArea {
                anchors.fill: parent
                property point pressCanvas: Qt.point(0, 0)
                property rect startBox: Qt.rect(0, 0, 0, 0)
                onPressed: function(mouse) {
                    if (!root.bridge) return
                    root.bridge.beginGroupTransform()
                    pressCanvas = mapToItem(canvasFrame, mouse.x, mouse.y)
                    startBox = Qt.rect(root.bridge.groupX, root.bridge.groupY, root.bridge.groupWidth, root.bridge.groupHeight)
                }
                onPositionChanged: function(mouse) {
                    if (!root.bridge) return
                    var p = mapToItem(canvasFrame, mouse.x, mouse.y)
                    root.bridge.previewGroupGeometry(startBox.x + p.x - pressCanvas.x, startBox.y + p.y - pressCanvas.y,
                                                     startBox.width, startBox.height, false,
                                                     !(mouse.modifiers & Qt.AltModifier), root.snapThreshold, "")
                }
                onReleased: if (root.bridge) root.bridge.commitGroupGeometry()
            }

            // Scales the whole selection proportionally about its top-left.
            Rectangle {
                objectName: "groupResizeHandle"
                width: 12 / Math.max(0.0001, canvasFrame.scale)
                height: width
                x: parent.width - width / 2
                y: parent.height - height / 2
                color: "#7dd3fc"

                MouseArea {
                    anchors.fill: parent
                    property point pressCanvas: Qt.point(0, 0)
                    property rect startBox: Qt.rect(0, 0, 0, 0)
                    onPressed: function(mouse) {
                        if (!root.bridge) return
                        root.bridge.beginGroupTransform()
                        pressCanvas = mapToItem(canvasFrame, mouse.x, mouse.y)
                        startBox = Qt.rect(root.bridge.groupX, root.bridge.groupY, root.bridge.groupWidth, root.bridge.groupHeight)
                    }
                    onPositionChanged: function(mouse) {
                        if (!root.bridge) return
                        var p = mapToItem(canvasFrame, mouse.x, mouse.y)
                        root.bridge.previewGroupGeometry(startBox.x, startBox.y,
                                                         startBox.width + p.x - pressCanvas.x,
                                                         startBox.height + p.y - pressCanvas.y,
                                                         true, !(mouse.modifiers & Qt.AltModifier),
                                                         root.snapThreshold, "")
                    }
                    onReleased: if (root.bridge) root.bridge.commitGroupGeometry()
                }
            }
        }

        // Snap guides above all layers.
        Rectangle {
            z: 100001
            visible: root.bridge ? root.bridge.guideX >= 0 : false
            x: root.bridge ? root.bridge.guideX : 0
            y: 0
            width: 1 / Math.max(0.0001, canvasFrame.scale)
            height: canvasFrame.height
            color: "#f472b6"
        }
        Rectangle {
            z: 100001
            visible: root.bridge ? root.bridge.guideY >= 0 : false
            x: 0
            y: root.bridge ? root.bridge.guideY : 0
            width: canvasFrame.width
            height: 1 / Math.max(0.0001, canvasFrame.scale)
            color: "#f472b6"
        }
    }

    // Export freeze picture above everything.
    Image {
        anchors.fill: parent
        z: 200000
        visible: root.bridge ? root.bridge.freezeVisible : false
        source: root.bridge && root.bridge.freezeVisible ? root.bridge.freezeSource : ""
        fillMode: Image.Stretch
        cache: false
    }
}
