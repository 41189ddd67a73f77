import { PlusOutlined } from '@ant-design/icons';
import { Button, Card, Form, Input, Modal, Space } from 'antd';
import { useCallback, useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { core } from '../../../services/core';
import { catalog } from '../../services/catalogServices';
import type { InventoryCategory } from '../../types/InventoryState';
import { buildCategoryTree, type CategoryNode } from '../../utils/categoryTree';
import { confirmAction } from '../lists/ArchiveReasonDialog';
import { SortableRow, SortableRows } from '../tariffs/SortableRows';
import '../../catalog.css';
import { validatedValues } from '../../../shared/utils/validatedValues';

/** The categories as a tree; dropping one onto another gives it the target's position. */
export default function CategoriesPage() {
  const { t } = useTranslation();
  const [categories, setCategories] = useState<InventoryCategory[]>([]);
  const [editing, setEditing] = useState<InventoryCategory | 'new' | null>(null);
  const [open, setOpen] = useState<Set<number>>(new Set());
  const load = useCallback(() => catalog().categories.all().then(setCategories, () => undefined), []);
  useEffect(() => {
    void load();
    return () => core().settings.loadConstants();
  }, [load]);
  const tree = useMemo(() => buildCategoryTree(categories), [categories]);
  const rows = useMemo(() => {
    const out: { node: CategoryNode; depth: number }[] = [];
    const walk = (nodes: CategoryNode[], depth: number) =>
      nodes.forEach((node) => {
        out.push({ node, depth });
        if (open.has(node.id)) walk(node.children, depth + 1);
      });
    walk(tree, 0);
    return out;
  }, [tree, open]);

  const onMove = async (from: number, to: number) => {
    const moved = rows[from].node;
    const target = rows[to].node;
    const next = [...categories];
    const [item] = next.splice(next.findIndex((category) => category.id === moved.id), 1);
    next.splice(next.findIndex((category) => category.id === target.id) + (from < to ? 1 : 0), 0, { ...item, order: target.order });
    setCategories(next);
    await catalog().categories.patch(moved.id, { order: target.order ?? to + 1 });
  };
  const remove = async (category: InventoryCategory) => {
    if (!(await confirmAction(t('catalog.delete.confirm_item', { item: t('catalog.category.item') }), t('catalog.actions.delete'), t('catalog.actions.cancel'), true))) return;
    await catalog().categories.delete(category.id);
    void load();
  };
  return (
    <Card title={t('catalog.category.title')} extra={<Button type="primary" icon={<PlusOutlined />} onClick={() => setEditing('new')} data-testid="category-add">{t('catalog.actions.add')}</Button>} data-testid="categories-page">
      <SortableRows ids={rows.map((row) => row.node.id)} onMove={(from, to) => void onMove(from, to)}>
        {rows.map(({ node, depth }) => (
          <SortableRow key={node.id} id={node.id}>
            <div style={{ display: 'flex', alignItems: 'center', justifyContent: 'space-between', paddingLeft: depth * 24, borderBottom: '1px solid #f0f0f0', padding: '6px 0' }}>
              <span>
                {node.children.length > 0 && (
                  <Button type="text" size="small" onClick={() => setOpen((current) => new Set(current.has(node.id) ? [...current].filter((id) => id !== node.id) : [...current, node.id]))}>
                    {open.has(node.id) ? '▾' : '▸'}
                  </Button>
                )}
                <span style={{ paddingLeft: depth * 24 }}>{node.name}</span>
              </span>
              <Space>
                <Button size="small" onClick={() => setEditing(node)}>{t('catalog.actions.edit')}</Button>
                <Button size="small" danger onClick={() => void remove(node)}>{t('catalog.actions.delete')}</Button>
              </Space>
            </div>
          </SortableRow>
        ))}
      </SortableRows>
      {editing && <CategoryDialog category={editing === 'new' ? null : editing} existing={categories} onClose={(saved) => (setEditing(null), saved && void load())} />}
    </Card>
  );
}

function CategoryDialog({ category, existing, onClose }: { category: InventoryCategory | null; existing: InventoryCategory[]; onClose(saved: boolean): void }) {
  const { t } = useTranslation();
  const [form] = Form.useForm<{ name: string }>();
  const submit = async () => {
    const valid = await validatedValues(form);
    if (!valid) return;
    const name = valid.name.trim();
    try {
      if (category) await catalog().categories.patch(category.id, { name });
      else {
        const taken = existing.some((other) => other.name.trim().toLowerCase() === name.toLowerCase());
        if (taken && !(await confirmAction(t('catalog.category.exists'), t('catalog.actions.add'), t('catalog.actions.cancel')))) return;
        await catalog().categories.post({ name, comment: null });
      }
      onClose(true);
    } catch {
      // Shown by the API client.
    }
  };
  return (
    <Modal open title={category ? t('catalog.category.edit_title') : t('catalog.category.new_title')} onOk={() => void submit()} onCancel={() => onClose(false)} okText={t('common.save')} cancelText={t('catalog.actions.cancel')}>
      <Form form={form} layout="vertical" initialValues={{ name: category?.name ?? '' }}>
        <Form.Item name="name" label={t('catalog.category.name')} rules={[{ required: true, whitespace: true, message: t('common.required') }]}>
          <Input />
        </Form.Item>
      </Form>
    </Modal>
  );
}
