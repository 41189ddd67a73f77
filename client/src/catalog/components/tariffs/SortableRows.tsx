import { DndContext, PointerSensor, KeyboardSensor, closestCenter, useSensor, useSensors, type DragEndEvent } from '@dnd-kit/core';
import { SortableContext, sortableKeyboardCoordinates, useSortable, verticalListSortingStrategy } from '@dnd-kit/sortable';
import { CSS } from '@dnd-kit/utilities';
import { HolderOutlined } from '@ant-design/icons';
import type { ReactNode } from 'react';

/** Rows that can be reordered by dragging their handle; `onMove` gets the old and new index. */
export function SortableRows({ ids, onMove, children }: { ids: (string | number)[]; onMove(from: number, to: number): void; children: ReactNode }) {
  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: 4 } }), useSensor(KeyboardSensor, { coordinateGetter: sortableKeyboardCoordinates }));
  const onDragEnd = ({ active, over }: DragEndEvent) => {
    if (!over || active.id === over.id) return;
    onMove(ids.indexOf(active.id), ids.indexOf(over.id));
  };
  return (
    <DndContext sensors={sensors} collisionDetection={closestCenter} onDragEnd={onDragEnd}>
      <SortableContext items={ids} strategy={verticalListSortingStrategy}>
        {children}
      </SortableContext>
    </DndContext>
  );
}

/** One draggable row; `handle` says whether the drag handle is shown. */
export function SortableRow({ id, handle = true, children, className }: { id: string | number; handle?: boolean; children: ReactNode; className?: string }) {
  const { attributes, listeners, setNodeRef, transform, transition, isDragging } = useSortable({ id });
  return (
    <div ref={setNodeRef} className={className} style={{ transform: CSS.Translate.toString(transform), transition, opacity: isDragging ? 0.6 : 1, display: 'flex', alignItems: 'center', gap: 8 }}>
      {handle && (
        <span className="catalog-drag-handle" {...attributes} {...listeners} data-testid="drag-handle">
          <HolderOutlined />
        </span>
      )}
      <div style={{ flex: 1 }}>{children}</div>
    </div>
  );
}
